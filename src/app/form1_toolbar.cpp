#include "book_layout.h"
#include "canvas_placement.h"
#include "form1.h"
#include "rounding.h"
#include "tool_rules.h"

namespace binimus {

// A click on a tool: back to painting with colour, the tool's animation
// plays in place of its icon (the zoom tools' near the window's corner).
void Form1::Image2_Click(int Index) {
    TextureChosen = false;
    ColourMode = true;
    Marchoso1.setVisible(false);
    LastToolIndex = canvas::lastToolIndex(SmallMode);
    Marchoso1.setFile(contentPath(book::layout::toolAnimationFile(Index)));
    for (LoopCounter = 0; LoopCounter < canvas::ToolCount; ++LoopCounter) {
        if (const auto visible = canvas::toolIconVisibility(Index, LoopCounter, LastToolIndex))
            Image2[static_cast<size_t>(LoopCounter)]->setVisible(*visible);
    }
    if (canvas::isZoomTool(Index)) {
        zoomStep(Index == canvas::ZoomIn);
        Picture4.setVisible(true);
    } else {
        Picture4.setVisible(canvas::brushBoxShown(Index));
        Image3.setVisible(false);
        Picture1.setVisible(true);
    }
    CurrentTool = Index;
    if (canvas::isZoomTool(Index)) {
        Marchoso1.setTop(10);
        Marchoso1.setLeft(10);
    } else {
        Marchoso1.setTop(Image2[static_cast<size_t>(Index)]->Top());
        Marchoso1.setLeft(Image2[static_cast<size_t>(Index)]->Left());
    }
    Marchoso1.setVisible(true);
}

// The zoomed view: a still copy of the canvas, stretched one step smaller or
// larger and centred in the viewport in place of the canvas.
void Form1::zoomStep(bool zoomIn) {
    if (ZoomFromBase) {
        ZoomWidth = BaseViewWidth;
        ZoomHeight = static_cast<std::int32_t>(roundHalfEven(BaseViewHeight));
    }
    Image3.setVisible(false);
    Image3.setPicture(Picture1.Image());
    const canvas::ZoomSize largest{Image3.largestWidth(),
                                   static_cast<std::int32_t>(Image3.largestHeight())};
    const canvas::ZoomSize size = canvas::zoomStep({ZoomWidth, ZoomHeight}, zoomIn, largest);
    ZoomWidth = size.width;
    ZoomHeight = size.height;
    Image3.setWidth(static_cast<float>(ZoomWidth));
    Image3.setHeight(static_cast<float>(ZoomHeight));
    Image3.setLeft(canvas::centredOffset(Picture5.Width(), Image3.Width()));
    Image3.setTop(canvas::centredOffset(Picture5.Height(), Image3.Height()));
    Image3.setVisible(true);
    Picture1.setVisible(false);
    ZoomFromBase = false;
}

// Each click widens the brush by two pixels up to 40, then starts again at
// one; the box shows a dot of the new width on its screen only.
void Form1::Picture4_Click() {
    const canvas::BrushStep step = canvas::nextBrushWidth(BrushWidth);
    BrushWidth = step.width;
    if (step.wrapped)
        Picture4.Refresh();
    Picture1.setDrawWidth(BrushWidth);
    Picture4.setDrawWidth(BrushWidth);
    Picture4.PSet(Picture4.Width() / 2 - 20, Picture4.Height() / 2 - 20, currentPaintColour());
    Picture4.setAutoRedraw(false);
}

} // namespace binimus
