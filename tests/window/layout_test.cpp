/*
 * Checks where the main window places its controls, in twips, once a fixture book is loaded. Each
 * test opens a standard fixture book through OpenBook, which runs Form_Load, so the layout is
 * already in place. Each control's left, top, width and height is compared with fixed figures for
 * a 12000 x 9000 twip screen. The canvas is also checked for centring in the viewport, including a
 * canvas larger than the viewport.
 */
#include "open_book.h"
#include "widget_access.h"

#include <gtest/gtest.h>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

struct Place {
    float left, top, width, height;
};

// The floats are compared exactly, so every placement must land on exactly these values; the name
// tells which control was off.
void expectPlace(const Control& control, Place expected, const char* name) {
    EXPECT_EQ(control.Left(), expected.left) << name;
    EXPECT_EQ(control.Top(), expected.top) << name;
    EXPECT_EQ(control.Width(), expected.width) << name;
    EXPECT_EQ(control.Height(), expected.height) << name;
}

// The screen is 800 x 600 pixels at 96 dpi: 12000 x 9000 twips.
TEST(Layout, ArrangesTheWindowForA12000By9000TwipScreen) {
    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    const Form1& f = open.form;

    expectPlace(f.Picture5, {1405, 25, 9130, 7925}, "viewport");
    expectPlace(f.Command5, {1405, 7975, 855, 1000}, "next drawing");
    expectPlace(f.Command3, {2260, 7975, 855, 1000}, "previous page");
    expectPlace(f.Command4, {3115, 7975, 855, 1000}, "next page");
    expectPlace(f.Command6, {7970, 7975, 855, 1000}, "undo");
    expectPlace(f.Command1, {8825, 7975, 855, 1000}, "restore");
    expectPlace(f.Command2, {9680, 7975, 855, 1000}, "leave");
    expectPlace(f.Picture7, {10545, 7905, 1455, 1095}, "texture sample");
    // Swatches 8 to 15 form the upper row at top 7975 and swatches 0 to 7 the lower row 500 twips
    // below, each 495 twips right of the last: i = 2 gives left 3995 + 990 = 4985.
    for (size_t i = 0; i < 8; ++i) {
        expectPlace(*f.Picture2[i + 8], {3995.0f + 495.0f * static_cast<float>(i), 7975, 495, 500},
                    "upper swatch");
        expectPlace(*f.Picture2[i], {3995.0f + 495.0f * static_cast<float>(i), 8475, 495, 500},
                    "lower swatch");
    }

    // The tool column at the right edge: 90 x 91 pixel duck, 40 twips in.
    const float column = 12000 - 1350 - 40;
    // Here the column is 12000 - 1350 - 40 = 10610, and 1350 x 1365 twips are 90 x 91 pixels at 15
    // twips a pixel.
    expectPlace(*f.Image2[0], {column, 40, 1350, 1365}, "tool 0");
    EXPECT_EQ(f.Marchoso1.Left(), column);
    EXPECT_EQ(f.Marchoso1.Top(), 40);
    EXPECT_EQ(f.Image2[1]->Top(), 40 + 1365 + 40);
    EXPECT_EQ(f.Image2[2]->Top(), f.Image2[1]->Top() + f.Image2[1]->Height() + 40);
    EXPECT_EQ(f.Picture4.Left(), column + 100);
    EXPECT_EQ(f.Picture4.Top(), f.Image2[2]->Top() + f.Image2[2]->Height() + 100);
    EXPECT_EQ(f.Image2[3]->Top(), f.Picture4.Top() + 975 + 25);
    // Zoom icons side by side, shifted 50 twips left of the column.
    EXPECT_EQ(f.Image2[4]->Left(), column - 50);
    EXPECT_EQ(f.Image2[5]->Left(), f.Image2[4]->Left() + f.Image2[4]->Width());
    EXPECT_EQ(f.Image2[5]->Top(), f.Image2[4]->Top());
    EXPECT_EQ(f.Image1[1]->Left(), 1440);
    EXPECT_EQ(f.LoopCounter, 6);
}

TEST(Layout, CentresTheCanvasInTheViewport) {
    FixtureBook book;
    book.makeStandard(); // page 1 is 100 x 80 pixels: 1500 x 1200 twips
    OpenBook open(book);
    Form1& f = open.form;
    // Integer halves: (9130 - 1500) / 2 = 3815 twips, about pixel 254, and (7925 - 1200) / 2 =
    // 3362 twips, about pixel 224.
    EXPECT_EQ(f.Picture1.Left(), (9130 - 1500) / 2);
    EXPECT_EQ(f.Picture1.Top(), (7925 - 1200) / 2);
    // On the screen the canvas lies inside the viewport's 1-pixel border.
    EXPECT_EQ(widgetOf(f.Picture1)->pos(), QPoint(254 + 1, 224 + 1));

    // Centring while the zoomed view is shown brings the canvas back.
    f.Picture1.setVisible(false);
    // Each of the three states is set opposite to what centring leaves, so each check proves
    // CentreCanvas changed it.
    f.Image3.setVisible(true);
    f.ZoomFromBase = false;
    f.CentreCanvas();
    EXPECT_TRUE(f.Picture1.Visible());
    EXPECT_FALSE(f.Image3.Visible());
    EXPECT_TRUE(f.ZoomFromBase);
}

TEST(Layout, ACanvasLargerThanTheViewportGetsNegativeOffsets) {
    FixtureBook book;
    book.makeStandard();
    book.writeGif(QStringLiteral("dibujos/casa/1.gif"), QSize(900, 700), Qt::white);
    OpenBook open(book);
    // At 900 x 700 pixels the canvas is 13500 x 10500 twips, so the offsets are -2185 and -1287.
    EXPECT_EQ(open.form.Picture1.Left(), (9130 - 13500) / 2);
    EXPECT_EQ(open.form.Picture1.Top(), (7925 - 10500) / 2);
    EXPECT_EQ(open.form.BaseViewWidth, 13500);
}

} // namespace
} // namespace binimus
