#include "../window/open_book.h"
#include "picture_box.h"
#include "widget_access.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

// Qt would otherwise scale a 120-dpi screen into 96-dpi logical pixels; a
// screen whose logical resolution is 120 dpi is what this test is about.
// Set before the application object exists (static initialisation).
const bool unscaled = qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

// A 120-dpi screen has 12 twips a pixel, not 15: every conversion between
// the design's twips and the screen's pixels must follow the screen.
TEST(DenseScreen, TwipsFollowTheScreensPixelsPerInch) {
    QWidget window;
    PictureBox box{containerOn(&window), BorderStyle::None};
    EXPECT_DOUBLE_EQ(box.twipsPerPixelX(), 12);
    EXPECT_DOUBLE_EQ(box.twipsPerPixelY(), 12);
    box.setWidth(1200);
    box.setHeight(606); // 50.5 pixels: halves go to even
    EXPECT_EQ(widgetOf(box)->size(), QSize(100, 50));

    MouseEvent down;
    box.onMouseDown = [&](const MouseEvent& e) { down = e; };
    QTest::mousePress(widgetOf(box), Qt::LeftButton, Qt::NoModifier, QPoint(10, 3));
    EXPECT_FLOAT_EQ(down.x, 120);
    EXPECT_FLOAT_EQ(down.y, 36);
}

TEST(DenseScreen, TheCanvasTakesItsPagesPixelSizeInTheScreensTwips) {
    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    const Form1& f = open.form;
    EXPECT_EQ(f.Picture1.Width(), 100 * 12); // casa's pages are 100 x 80
    EXPECT_EQ(f.Picture1.Height(), 80 * 12);
    EXPECT_EQ(f.Picture1.Image().size(), QSize(100, 80));
    EXPECT_FLOAT_EQ(f.Picture1.ScaleWidth(), 100); // the canvas works in pixels
}

} // namespace
} // namespace binimus
