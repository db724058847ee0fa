#pragma once

#include "add_drawing.h"
#include "book_layout.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

// Fixtures shared by the importer's tests: line art drawn in the test and a
// small book of two drawings ("casa" with two pages, "zorro" with none).
namespace binimus::add_drawing::test_book {

// A pen that draws like ink on a scan: dark grey, soft anti-aliased edges.
inline QPen inkPen(qreal width, QColor colour = QColor(40, 40, 40)) {
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Three shapes that enclose four regions: a circle cut in two by a line, a
// square and a triangle, drawn on a picture of the given size.
inline void drawShapes(QPainter& painter, QSizeF size, qreal pen) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(inkPen(pen));
    painter.setBrush(Qt::NoBrush);
    const qreal w = size.width(), h = size.height();
    const QRectF circle(w * 0.05, h * 0.1, w * 0.4, h * 0.5);
    painter.drawEllipse(circle);
    painter.drawLine(QPointF(circle.center().x(), circle.top()),
                     QPointF(circle.center().x(), circle.bottom()));
    painter.drawRect(QRectF(w * 0.55, h * 0.1, w * 0.35, h * 0.35));
    QPainterPath triangle;
    triangle.moveTo(w * 0.55, h * 0.9);
    triangle.lineTo(w * 0.9, h * 0.9);
    triangle.lineTo(w * 0.72, h * 0.55);
    triangle.closeSubpath();
    painter.drawPath(triangle);
}

inline QImage paper(QSize size, QColor colour = QColor(250, 248, 244)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Each shape's outline broken by a gap two pixels wide.
inline QImage outlinesWithGaps() {
    QImage image = paper(QSize(600, 500), Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 2));
    const QRect boxes[3] = {{40, 40, 150, 150}, {240, 40, 150, 150}, {140, 260, 200, 180}};
    for (const QRect& box : boxes) {
        painter.drawRect(box);
        // The gap: two pixels of the top edge rubbed out.
        painter.fillRect(QRect(box.center().x(), box.top() - 2, 2, 5), Qt::white);
    }
    painter.end();
    return image;
}

// Everything under the folder, file by file, with its contents' hash.
std::map<QString, QByteArray> snapshot(const QString& folder);

// The small book of the fixture, made at a folder.
void makeBookAt(const QString& book);

// Imports in a fresh process of this test program (a forked copy would
// inherit Qt's thread pools without their threads): the arguments are the
// command's, the environment says how the child behaves (below). A child
// still running after timeoutSeconds is killed and counts as -1.
struct ChildRun {
    int status = -1; // the exit status, or 128 plus the signal that ended it
    QString output;  // what it printed: the import's lines
};
ChildRun runImport(const QList<QByteArray>& arguments,
                   const QList<std::pair<const char*, QByteArray>>& environment,
                   int timeoutSeconds);

inline constexpr const char* ImportChildFlag = "--import-child";
// The child stops dead (exit status Killed) at this step of the import.
inline constexpr const char* StopVariable = "BINIMUS_TEST_STOP_AT";
inline constexpr int Killed = 42;
// The child first imports this picture, then caps its address space at what
// it uses plus BINIMUS_TEST_CAP_MB, then imports.
inline constexpr const char* WarmUpVariable = "BINIMUS_TEST_WARM_UP";
inline constexpr const char* CapVariable = "BINIMUS_TEST_CAP_MB";
// The child imports into a fresh book on a full 64 KiB disk mounted at this
// folder, or exits NoSmallDisk when the system allows no mount.
inline constexpr const char* SmallDiskVariable = "BINIMUS_TEST_SMALL_DISK";
inline constexpr int NoSmallDisk = 77;

// The child's side: run by main when the first argument is ImportChildFlag.
int importChildMain(int argc, char** argv);

class BookTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Makes the book at a new place and works on it from then on.
    void makeBook(const QString& at);

    QString drawingFolder(const QString& name) const {
        return book + book::layout::DrawingsFolder + '/' + name + '/';
    }

    // A file of these bytes outside the book, for the importer to read.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        const QString path = dir.path() + '/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString save(const QImage& image, const QString& name) const {
        const QString path = dir.path() + '/' + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }

    Request request(const QString& name, const QStringList& pictures, bool append = false,
                    bool small = false) const {
        Request made;
        made.book = QFile::encodeName(book);
        made.name = QFile::encodeName(name);
        for (const QString& picture : pictures)
            made.pictures.append(QFile::encodeName(picture));
        made.append = append;
        made.small = small;
        return made;
    }

    // The command's arguments for the same import.
    QList<QByteArray> arguments(const QString& name, const QStringList& pictures,
                                bool append = false) const {
        QList<QByteArray> made{"--book", QFile::encodeName(book)};
        if (append)
            made.append("--append");
        made.append(QFile::encodeName(name));
        for (const QString& picture : pictures)
            made.append(QFile::encodeName(picture));
        return made;
    }

    Outcome add(const QString& name, const QStringList& pictures, bool append = false,
                bool small = false) const {
        return addDrawing(request(name, pictures, append, small));
    }

    QTemporaryDir dir;
    QString book;
};

} // namespace binimus::add_drawing::test_book
