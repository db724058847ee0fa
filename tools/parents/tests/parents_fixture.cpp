/*
 * Builds the small test book inside a fresh temporary folder, and offers snapshot() for the
 * before-and-after comparisons. SetUp writes both drawings' uncoloured pages as one-bit GIFs, each
 * drawing's logo as a thumbnail of the same art, and an offered list naming only casa's files. The
 * helpers then add coloured pages and outside pictures through the same paths the book uses.
 */
#include "parents_fixture.h"

#include "add_drawing.h"
#include "book_catalogue.h"
#include "book_files.h"
#include "book_layout.h"
#include "gif_writer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>

namespace binimus::parents::test {

// Two rectangles, plus an ellipse split down its middle by a vertical line at x 290 from y 260 to
// 460, give four closed regions.
QImage lineArt() {
    QImage image(600, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(40, 40, 200, 180);
    painter.drawRect(320, 40, 200, 180);
    painter.drawEllipse(QRect(150, 260, 280, 200));
    painter.drawLine(290, 260, 290, 460);
    return image;
}

// Keys are paths with the folder cut off, for example "/logos/casa.gif". Folders, and any file
// that cannot be opened, hold "folder" in place of an MD5 hash.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder,
                    QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QByteArray hash = "folder";
        if (!it.fileInfo().isDir() && file.open(QIODevice::ReadOnly))
            hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
        files[path.mid(folder.size())] = hash;
    }
    return files;
}

void ParentsBook::SetUp() {
    ASSERT_TRUE(dir.isValid());
    book = dir.path() + QStringLiteral("/book");
    ASSERT_TRUE(QDir().mkpath(book + book::layout::LogosFolder));
    const QImage page = lineArt().convertToFormat(QImage::Format_Mono);
    const QImage logo = add_drawing::thumbnailLogo(lineArt());
    const std::pair<QString, int> drawings[] = {{QStringLiteral("casa"), 2},
                                                {QStringLiteral("zorro"), 1}};
    for (const auto& [name, pages] : drawings) {
        ASSERT_TRUE(QDir().mkpath(drawingFolder(name)));
        for (int n = 1; n <= pages; ++n)
            ASSERT_TRUE(gif::writeGif(drawingFolder(name) + book::uncolouredPageName(n), page));
        ASSERT_TRUE(gif::writeGif(book + book::layout::LogosFolder + '/' + name + ".gif", logo));
    }
    QFile offered(book + binimus::book::layout::OfferedListFile);
    ASSERT_TRUE(offered.open(QIODevice::WriteOnly));
    // The file is closed when offered goes out of scope at the end of SetUp.
    offered.write("dibujos/casa/1.gif\ndibujos/casa/2.gif\nlogos/casa.gif\n");
}

// The path ends in '/', so callers add file names directly.
QString ParentsBook::drawingFolder(const QString& name) const {
    return book + book::layout::DrawingsFolder + '/' + name + '/';
}

// The page is saved through the book's own code, so it lands where and as the book keeps coloured
// pages.
void ParentsBook::colour(const QString& drawing, int page, QColor colour) const {
    QImage picture(600, 500, QImage::Format_RGB32);
    picture.fill(colour);
    book::saveColouredPage(book, drawingFolder(drawing), page, picture);
}

// QImage::save picks the format from the name's suffix; a failed save is recorded but the test
// goes on.
QString ParentsBook::picture(const QString& name, const QImage& image) const {
    const QString path = dir.path() + '/' + name;
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace binimus::parents::test
