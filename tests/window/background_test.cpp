#include "background_tiles.h"
#include "open_book.h"
#include "widget_access.h"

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
         widgetOf(form.window())->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
    return widgetOf(form.window())->grab().toImage();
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
    widgetOf(open.form.window())->resize(632, 590);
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
    widgetOf(open.form.window())->resize(80, 60);              // exactly 2 x 2 tiles
    EXPECT_EQ(tileStarts(paintedWindow(open.form)).size(), 4); // the edge tiles are clipped
    // Replacing the file afterwards changes nothing: the picture is cached.
    QImage other(10, 10, QImage::Format_RGB32);
    other.fill(Qt::black);
    book.writeGif(QStringLiteral("fondo.gif"), other);
    EXPECT_EQ(tileStarts(paintedWindow(open.form)).size(), 4);
    EXPECT_EQ(open.form.TileCache.tileWidth, 600);
}

// A repaint draws only the tiles that meet its area, on the one tiling that
// starts at the top-left corner; the edge rule still holds there.
TEST(Background, ARepaintDrawsOnlyTheTilesOfItsArea) {
    const struct {
        const char* what;
        QRectF area; // twips
        long innerWidth, innerHeight, tileWidth, tileHeight;
        long firstColumn, columns, firstRow, rows;
    } cases[] = {
        {"the whole designed window", {0, 0, 9480, 8850}, 9480, 8850, 600, 450, 0, 16, 0, 20},
        {"the tool animation (90 x 91 pixels)",
         {3480, 5040, 1350, 1365},
         9480,
         8850,
         600,
         450,
         5,
         4,
         11,
         4},
        {"one pixel in the corner", {0, 0, 15, 15}, 9480, 8850, 600, 450, 0, 1, 0, 1},
        {"exactly one tile", {600, 450, 600, 450}, 9480, 8850, 600, 450, 1, 1, 1, 1},
        {"the last pixel row above an edge tile", {0, 885, 15, 15}, 900, 900, 600, 450, 0, 1, 1, 1},
        {"the row starting on the bottom edge", {0, 885, 15, 30}, 900, 900, 600, 450, 0, 1, 1, 2},
        {"a 1-pixel tile on a 1920 x 1080 screen, under the animation",
         {3480, 5040, 1350, 1365},
         28800,
         16200,
         15,
         15,
         232,
         90,
         336,
         91},
        {"nothing to repaint", {}, 9480, 8850, 600, 450, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const background::TileBlock tiles = background::tilesMeeting(
            c.area, c.innerWidth, c.innerHeight, c.tileWidth, c.tileHeight);
        EXPECT_EQ(tiles.columns(), c.columns) << c.what;
        EXPECT_EQ(tiles.rows(), c.rows) << c.what;
        if (tiles.count() == 0)
            continue;
        EXPECT_EQ(tiles.firstColumn, c.firstColumn) << c.what;
        EXPECT_EQ(tiles.firstRow, c.firstRow) << c.what;
    }

    // On the window: a small repaint shows exactly what a full one shows
    // there, and leaves everything else alone.
    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    QWidget* window = widgetOf(open.form.window());
    window->resize(632, 590);
    const QImage full = paintedWindow(open.form);
    QImage part(window->size(), QImage::Format_RGB32);
    part.fill(Qt::black);
    const QRect area(35, 25, 50, 40); // across tile edges at x = 40 and y = 30, 60
    window->render(&part, area.topLeft(), QRegion(area), QWidget::DrawWindowBackground);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            ASSERT_EQ(part.pixel(x, y), area.contains(x, y) ? full.pixel(x, y) : qRgb(0, 0, 0))
                << x << "," << y;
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
    widgetOf(open.form.window())->resize(80, 60);
    EXPECT_EQ(tileStarts(paintedWindow(open.form)).size(), 4);
    EXPECT_EQ(open.messages.size(), 1);
}

} // namespace
} // namespace binimus
