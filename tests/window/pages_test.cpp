#include "open_book.h"
#include "platform_error.h"

#include <QFile>
#include <gtest/gtest.h>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

TEST(Pages, ShowPagePrefersTheColouredPageUnderItsExactName) {
    FixtureBook book;
    book.makeStandard();
    book.writeText(QStringLiteral("borra.txt"), "NO\r\n");
    book.writeBmp(QStringLiteral("dibujos/casa/2.BMP"), QSize(100, 80), Qt::blue);
    book.writeBmp(QStringLiteral("dibujos/casa/3.bmp"), QSize(60, 50), Qt::green);
    OpenBook open(book);
    Form1& f = open.form;
    f.ShowPage(2);
    EXPECT_EQ(f.Picture1.Point(1, 1), colours::White); // "2.BMP" is not page 2's coloured page
    f.ShowPage(3);
    EXPECT_EQ(f.Picture1.Point(1, 1), packColour(0, 255, 0));
    EXPECT_EQ(f.Picture1.Image().size(), QSize(60, 50)); // the canvas sizes itself
    // A page that cannot be loaded fails and leaves the canvas as it was.
    EXPECT_THROW(f.ShowPage(9), PlatformError);
    EXPECT_EQ(f.Picture1.Point(1, 1), packColour(0, 255, 0));
}

// A coloured page kept from before its drawing was drawn larger: the child's
// colouring shows as it was, at its own size, is filled and kept at that
// size (the file stays what it was), and the green box brings the larger
// drawing back.
TEST(Pages, AnOlderSmallerColouredPageShowsAndStaysAtItsOwnSize) {
    FixtureBook book;
    book.makeStandard(); // casa's pages are 100 x 80
    book.writeText(QStringLiteral("borra.txt"), "NO\r\n");
    QImage older(60, 50, QImage::Format_RGB32);
    older.fill(Qt::white);
    for (int y = 0; y < 50; ++y)
        older.setPixel(30, y, qRgb(0, 0, 0)); // an outline between two regions
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 30; ++x)
            older.setPixel(x, y, qRgb(0, 0, 255)); // coloured last time
    const QString coloured = book.file(QStringLiteral("dibujos/casa/1.bmp"));
    ASSERT_TRUE(older.save(coloured, "BMP"));
    OpenBook open(book);
    Form1& f = open.form;
    f.ShowPage(1);
    EXPECT_EQ(f.Picture1.Image().size(), QSize(60, 50));
    EXPECT_EQ(f.Picture1.Point(15, 15), packColour(0, 0, 255));

    f.Picture1_Mousedown(1, 0, 45, 25); // a red fill right of the outline
    EXPECT_EQ(f.Picture1.Point(45, 25), packColour(255, 0, 0));
    EXPECT_EQ(f.Picture1.Point(15, 15), packColour(0, 0, 255));
    f.SavePageIfModified(false);
    const QImage saved(coloured);
    EXPECT_EQ(saved.size(), QSize(60, 50));
    EXPECT_EQ(saved.pixel(45, 25) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(saved.pixel(15, 15) & 0xFFFFFF, 0x0000FFu);

    f.Command1_Click();
    EXPECT_EQ(f.Picture1.Image().size(), QSize(100, 80));
    EXPECT_FALSE(QFile::exists(coloured));
}

TEST(Pages, SaveWritesTheCanvasOnlyWhenChangedAndOnlyUnderItsOwnPage) {
    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    Form1& f = open.form;
    const QString page1 = book.file(QStringLiteral("dibujos/casa/1.bmp"));

    f.SavePageIfModified(false);
    EXPECT_FALSE(QFile::exists(page1));

    f.PageModified = true;
    f.Picture1.PSet(3, 4, colours::Red); // AutoRedraw is on: the persistent image
    f.SavePageIfModified(true);
    ASSERT_TRUE(QFile::exists(page1));
    EXPECT_TRUE(f.Picture1.AutoRedraw());
    EXPECT_TRUE(f.PageModified); // saving does not clear the flag
    const QImage saved(page1);
    EXPECT_EQ(saved.size(), QSize(100, 80));
    EXPECT_EQ(saved.pixel(3, 4) & 0xFFFFFF, 0xFF0000u);

    // Page 9 does not exist: the canvas still holds page 1, which is never
    // written as page 9.
    f.PageNumber = 9;
    EXPECT_THROW(f.ShowPage(9), PlatformError);
    f.SavePageIfModified(false);
    EXPECT_FALSE(QFile::exists(book.file(QStringLiteral("dibujos/casa/9.bmp"))));
}

TEST(Pages, CountPagesFollowsTheCurrentDrawing) {
    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    open.form.DrawingIndex = 1;
    open.form.CountPages();
    EXPECT_EQ(open.form.PageCount, 2);
    EXPECT_EQ(open.form.DrawingFolderPath(1), book.path() + QStringLiteral("/dibujos/pez/"));
}

} // namespace
} // namespace binimus
