#include "open_book.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

QImage paintedWindow(Form1& form) {
    // Only the window's own surface: the controls are taken away.
    for (QWidget* child :
         form.window().widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
    return form.window().widget()->grab().toImage();
}

// The 40 x 30 tile has one red pixel at its top-left: each red pixel on the
// window is the start of one tile.
QList<QPoint> tileStarts(const QImage& surface) {
    QList<QPoint> starts;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if ((surface.pixel(x, y) & 0xFFFFFF) == 0xFF0000)
                starts << QPoint(x, y);
    return starts;
}

TEST(Background, TilesTheDesignedWindowInRowsAndColumns) {
    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    // The designed inner area, 9480 x 8850 twips: tiles of 600 x 450 twips.
    open.form.window().widget()->resize(632, 590);
    const QImage surface = paintedWindow(open.form);
    EXPECT_EQ(open.form.TileCache.tileWidth, 600);
    EXPECT_EQ(open.form.TileCache.tileHeight, 450);
    const QList<QPoint> starts = tileStarts(surface);
    ASSERT_EQ(starts.size(), 20 * 16); // rows at 0 .. 8550, columns at 0 .. 9000
    EXPECT_EQ(starts.front(), QPoint(0, 0));
    EXPECT_EQ(starts.back(), QPoint(600, 570));
    EXPECT_EQ(surface.pixel(1, 1) & 0xFFFFFF, 0xC8DCFFu);
    EXPECT_TRUE(open.messages.isEmpty());
}

TEST(Background, ARowStartingExactlyOnTheBottomEdgeIsDrawnAndThePictureIsReadOnce) {
    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    open.form.window().widget()->resize(80, 60);               // exactly 2 x 2 tiles
    EXPECT_EQ(tileStarts(paintedWindow(open.form)).size(), 4); // the edge tiles are clipped
    // Replacing the file afterwards changes nothing: the picture is cached.
    QImage other(10, 10, QImage::Format_RGB32);
    other.fill(Qt::black);
    book.writeGif(QStringLiteral("fondo.gif"), other);
    EXPECT_EQ(tileStarts(paintedWindow(open.form)).size(), 4);
    EXPECT_EQ(open.form.TileCache.tileWidth, 600);
}

TEST(Background, AMissingPictureIsToldOncePerRun) {
    const struct {
        const char* what;
        QByteArray content; // empty: no file at all
        const char* description;
    } cases[] = {{"missing", "", "File not found"},
                 {"corrupt", "GIF89a broken", "Invalid picture"}};
    for (const auto& c : cases) {
        FixtureBook book;
        book.makeStandard();
        QFile::remove(book.file(QStringLiteral("fondo.gif")));
        if (!c.content.isEmpty())
            book.writeText(QStringLiteral("fondo.gif"), c.content);
        OpenBook open(book);
        paintedWindow(open.form);
        paintedWindow(open.form);
        ASSERT_EQ(open.messages.size(), 1) << c.what;
        EXPECT_EQ(open.messages.front(),
                  QStringLiteral("No encuentro la imagen de fondo \r\nERROR: ") +
                      QLatin1String(c.description))
            << c.what;
        EXPECT_TRUE(open.form.TileCache.picture.isNull()) << c.what;
    }
}

TEST(Background, AFileThatAppearsLaterIsLoadedAtTheNextPaint) {
    FixtureBook book;
    book.makeStandard();
    QFile::rename(book.file(QStringLiteral("fondo.gif")), book.file(QStringLiteral("later.gif")));
    OpenBook open(book);
    paintedWindow(open.form);
    QFile::rename(book.file(QStringLiteral("later.gif")), book.file(QStringLiteral("fondo.gif")));
    open.form.window().widget()->resize(80, 60);
    EXPECT_EQ(tileStarts(paintedWindow(open.form)).size(), 4);
    EXPECT_EQ(open.messages.size(), 1);
}

} // namespace
} // namespace binimus
