/*
 * Prepares the main window at start-up: the initial state, the book lock, the optional erasing of
 * coloured pages, the scale and fill settings, the layout, the first page, the palette size, the
 * texture sample and the canvas pointer. drawBrushIndicator paints the brush-width box's picture.
 * EraseColouredPages clears the coloured pages of every drawing in the list.
 */
#include "book_files.h"
#include "book_layout.h"
#include "form1.h"
#include "palette_size.h"
#include "picture_file.h"
#include "platform_error.h"
#include "stretch.h"

namespace binimus {

// Every step that fails is skipped and the next one runs; nothing is shown.
void Form1::Form_Load() {
    loaded_ = true;
    ColourMode = true;
    CurrentTool = 0;
    TextureIndex = 0;
    SmallMode = false;
    DrawingIndex = 0;
    openBookLock_ = book::holdBookOpen(programFolder_);
    // The erase switch is read here but acted on only after File1 lists the drawings, because
    // erasing walks that list.
    const QString firstLine = book::readEraseSwitch(programFolder_);
    PageModified = false;
    runStep([&] { File1.setPath(contentPath(book::layout::LogosFolder)); });
    runStep([&] { Command5.setPicture(loadPicture(File1.FilePath(0))); });
    if (book::erasesColouredPages(firstLine))
        EraseColouredPages();
    PageNumber = 1;

    Picture7.setScaleMode(ScaleMode::Twips);
    // The canvas works in pixels, so mouse positions and fill seeds are pixel coordinates.
    Picture1.setScaleMode(ScaleMode::Pixels);
    Picture1.setFillStyle(FillStyle::Solid);
    Picture1.setDrawWidth(4);
    Picture3.setScaleMode(ScaleMode::Pixels);
    Picture3.setFillStyle(FillStyle::Solid);
    Picture3.setWidth(Picture3.Width() + 25);
    Picture3.setHeight(Picture3.Height() + 25);

    // The layout comes before ShowPage and CentreCanvas, which centre the canvas inside the
    // arranged frame.
    runStep([&] { ArrangeMainWindow(); });
    Picture4.setVisible(false);
    Picture1.setFillColor(colours::Red);
    CurrentRed = 255;
    CurrentGreen = 0;
    CurrentBlue = 0;
    RebuildSwatches();
    runStep([&] { ShowPage(1); });
    runStep([&] { CentreCanvas(); });

    // ApplySmallMode below sets SmallMode again and its result is the one that stays; there a name
    // that cannot be formed counts as small.
    runStep([&] {
        SmallMode = colour::isSmallDrawingName(drawingNameAt(DrawingIndex));
        Command5.setBackColor(SmallMode ? colours::Green : colours::Yellow);
    });
    runStep([&] { CountPages(); });
    ApplySmallMode();
    BrushWidth = 2;
    drawBrushIndicator();
    CurrentRed = 255;
    CurrentGreen = 0;
    CurrentBlue = 0;
    Image3.setStretch(true);
    runStep([&] { File2.setPath(contentPath(book::layout::TexturesFolder)); });
    runStep([&] { Picture7.setPicture(loadPicture(File2.FilePath(TextureIndex))); });
    // The pointer starts with Halftone stretching; picking a colour rebuilds it with WhiteOnBlack.
    MakeCanvasPointer(graphics::Halftone);
    Marchoso1.setFile(contentPath(book::layout::toolAnimationFile(0)));
    if (unloadSplash)
        unloadSplash();
}

// The brush-width box's own picture: a green disc with a red dot in the
// middle, kept as its persistent image.
void Form1::drawBrushIndicator() {
    const float w = Picture4.Width();
    const float h = Picture4.Height();
    Picture4.setAutoRedraw(true);
    Picture4.setFillColor(colours::Green);
    Picture4.setFillStyle(FillStyle::Solid);
    // The disc's centre is 20 units up and left of the box's centre, and its radius is half the
    // height less 100. PickColour later paints its preview dot on this same point.
    Picture4.Circle(w / 2 - 20, h / 2 - 20, h / 2 - 100, colours::Green);
    Picture4.setFillColor(colours::Red);
    Picture4.setDrawWidth(2);
    Picture4.PSet(w / 2 - 20, h / 2 - 20, colours::Red);
    Picture4.setAutoRedraw(false);
}

void Form1::EraseColouredPages() {
    // PageCount is reset to 1 before each drawing, so a failed erase leaves 1. Afterwards it holds
    // the last drawing's value until CountPages runs.
    for (int entry = 0; entry < File1.ListCount(); ++entry) {
        PageCount = 1;
        runStep([&] {
            PageCount = book::eraseColouredPagesOfDrawing(programFolder_, DrawingFolderPath(entry));
        });
    }
}

} // namespace binimus
