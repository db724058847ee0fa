/*
 * Positions the window's controls for the current screen and centres the canvas in its frame.
 * ArrangeMainWindow puts the tool column down the right edge, the frame Picture5 beside the
 * palette, a button bar under the frame and two rows of eight swatches after Command4. Each
 * placement reads positions set earlier in it, so the order of steps matters. CentreCanvas centres
 * Picture1 in Picture5 and records its size as the base view size.
 */
#include "canvas_placement.h"
#include "form1.h"
#include "rounding.h"
#include "screen_metrics.h"

namespace binimus {

namespace {

float bottom(const Control& c) {
    return c.Top() + c.Height();
}
float right(const Control& c) {
    return c.Left() + c.Width();
}

} // namespace

void Form1::CentreCanvas() {
    Picture1.setTop(canvas::centredOffset(Picture5.Height(), Picture1.Height()));
    Picture1.setLeft(canvas::centredOffset(Picture5.Width(), Picture1.Width()));
    BaseViewWidth = Picture1.Width();
    BaseViewHeight = Picture1.Height();
    // Image3 stands in for the canvas while the canvas is hidden, as Image3_Click also shows;
    // centring always leaves the canvas shown.
    if (!Picture1.Visible()) {
        Image3.setVisible(false);
        Picture1.setVisible(true);
    }
    ZoomFromBase = true;
}

// Lays the window out for the screen, once. The first step that fails (a
// negative size on a screen too small) abandons the rest.
void Form1::ArrangeMainWindow() {
    auto screenWidth = [] { return static_cast<float>(currentScreen().width); };
    auto screenHeight = [] { return static_cast<float>(currentScreen().height); };

    // All bar buttons take Command3's size first, because the bar below is laid out from their
    // widths.
    for (PictureButton* button : {&Command1, &Command2, &Command4, &Command5, &Command6}) {
        button->setWidth(Command3.Width());
        button->setHeight(Command3.Height());
    }

    ImageBox& tool0 = *Image2[0];
    tool0.setTop(40);
    // The tool column sits 40 units from the screen's top and right edges; Marchoso1 is placed
    // over the first tool.
    tool0.setLeft(screenWidth() - tool0.Width() - 40);
    Marchoso1.setTop(tool0.Top());
    Marchoso1.setLeft(tool0.Left());
    Image2[1]->setTop(bottom(tool0) + 40);
    Image2[1]->setLeft(tool0.Left());
    Image2[2]->setTop(bottom(*Image2[1]) + 40);
    Image2[2]->setLeft(tool0.Left());
    Picture4.setTop(bottom(*Image2[2]) + 100);
    Picture4.setLeft(tool0.Left() + 100);
    Image2[3]->setTop(bottom(Picture4) + 25);
    Image2[3]->setLeft(tool0.Left());
    Image2[4]->setTop(bottom(*Image2[3]) + 25);
    // Tools 4 and 5 sit side by side under tool 3, shifted 50 units left of the column.
    Image2[4]->setLeft(tool0.Left() - 50);
    Image2[5]->setTop(bottom(*Image2[3]) + 25);
    Image2[5]->setLeft(tool0.Left() + Image2[4]->Width() - 50);

    Picture5.setTop(25);
    Picture5.setLeft(right(Picture6) + 25);
    // The frame's height is the screen height less one button row and three 25-unit gaps: 25 above
    // the frame, 25 under it and 25 under the bar.
    Picture5.setHeight(screenHeight() - Command3.Height() - 75);
    Picture5.setWidth(screenWidth() - Picture5.Left() - Image1[1]->Left() - 25);

    // The bar's top is rounded to a whole value: a frame bottom of 7000.4 plus 25 gives 7025.
    const auto buttonBarTop = static_cast<std::int32_t>(roundHalfEven(bottom(Picture5) + 25.0));
    const auto barTop = static_cast<float>(buttonBarTop);
    Command5.setTop(barTop);
    Command5.setLeft(Picture5.Left());
    Command3.setTop(barTop);
    Command3.setLeft(right(Command5));
    Command4.setTop(barTop);
    Command4.setLeft(right(Command3));
    Command2.setTop(barTop);
    // Command2 ends flush with the frame's right edge; Command1 and Command6 follow leftward from
    // it, one button width each.
    Command2.setLeft(right(Picture5) - Command2.Width());
    Picture7.setLeft(right(Command2) + 10);
    Picture7.setTop(screenHeight() - Picture7.Height());
    Command1.setTop(barTop);
    Command1.setLeft(Command2.Left() - Command2.Width());
    Command6.setTop(barTop);
    Command6.setLeft(Command1.Left() - Command1.Width());

    // Command4's height is rounded and then halved in whole numbers: 375 gives 187.
    const auto halfButton = static_cast<float>(roundHalfEven(Command4.Height()) / 2);
    Picture2[0]->setLeft(right(Command4) + 25);
    Picture2[0]->setTop(barTop + halfButton);
    Picture2[0]->setHeight(500);
    for (LoopCounter = 1; LoopCounter <= 7; ++LoopCounter) {
        PictureBox& swatch = *Picture2[static_cast<size_t>(LoopCounter)];
        swatch.setHeight(500);
        swatch.setLeft(right(*Picture2[static_cast<size_t>(LoopCounter - 1)]));
        swatch.setTop(barTop + halfButton);
    }
    // Swatches 8 to 15 form the upper row at the bar's top, and swatches 0 to 7 the lower row half
    // a button below it. Each swatch starts at its left neighbour's right edge.
    Picture2[8]->setLeft(right(Command4) + 25);
    Picture2[8]->setTop(barTop);
    Picture2[8]->setHeight(500);
    for (LoopCounter = 9; LoopCounter <= 15; ++LoopCounter) {
        PictureBox& swatch = *Picture2[static_cast<size_t>(LoopCounter)];
        swatch.setHeight(500);
        swatch.setLeft(right(*Picture2[static_cast<size_t>(LoopCounter - 1)]));
        swatch.setTop(barTop);
    }
}

} // namespace binimus
