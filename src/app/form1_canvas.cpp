#include "book_layout.h"
#include "form1.h"
#include "rounding.h"
#include "tool_rules.h"

namespace binimus {

void Form1::connectCanvasHandlers() {
    Picture1.onMouseDown = [this](const MouseEvent& e) {
        Picture1_Mousedown(e.button, e.shift, e.x, e.y);
    };
    Picture1.onMouseMove = [this](const MouseEvent& e) {
        Picture1_MouseMove(e.button, e.shift, e.x, e.y);
    };
    Picture1.onMouseUp = [this](const MouseEvent& e) {
        Picture1_MouseUp(e.button, e.shift, e.x, e.y);
    };
    // Drawing by clicks: two quick clicks are a start and an end, not a
    // double-click.
    Picture1.onDoubleClick = [this] {
        if (drawsByClicks())
            Picture1_Mousedown(1, 0, pointerX_, pointerY_);
    };
    Image3.onClick = [this] { Image3_Click(); };
    for (size_t i = 0; i < Image2.size(); ++i)
        Image2[i]->onClick = [this, i] { Image2_Click(static_cast<int>(i)); };
    Picture4.onClick = [this] { Picture4_Click(); };
    Command6.onClick = [this] { Command6_Click(); };
}

// A segment from the last recorded point in the current colour, on the layer
// AutoRedraw selects; a segment whose ends coincide is a dot of the pen's width.
void Form1::strokeFromLast(float X, float Y) {
    Picture1.Line(LastX, static_cast<float>(LastY), X, Y, currentPaintColour());
}

Colour Form1::currentPaintColour() const {
    return canvas::paintColour(CurrentRed, CurrentGreen, CurrentBlue);
}

bool Form1::drawsByClicks() const {
    return Settings.drawByClicks && ColourMode &&
           (CurrentTool == canvas::Pencil || CurrentTool == canvas::StraightLine);
}

// The click that ends an open stroke, wherever it falls: the pencil's last
// segment, or the line from its start, on the persistent image.
void Form1::endClickStroke(float X, float Y) {
    clickStrokeOpen_ = false;
    Picture1.holdPointer(false);
    if (CurrentTool == canvas::StraightLine)
        Picture1.Refresh(); // the rubber band goes, the line stays
    Picture1.setAutoRedraw(true);
    strokeFromLast(X, Y);
    Picture1.setAutoRedraw(false);
}

// An open stroke holds the pointer as a held button does: it follows the
// pointer off the page and over the other controls, and the next click,
// wherever it is, ends it.
void Form1::openClickStroke() {
    clickStrokeOpen_ = drawsByClicks();
    if (clickStrokeOpen_)
        Picture1.holdPointer(true);
}

// Every button presses alike. Drawing goes to the persistent image during
// the press only; between presses it goes to the screen.
void Form1::Picture1_Mousedown(int /*Button*/, int /*Shift*/, float X, float Y) {
    pointerX_ = X;
    pointerY_ = Y;
    if (clickStrokeOpen_ && drawsByClicks()) {
        endClickStroke(X, Y);
        return;
    }
    // A press with another tool or in another mode never ends a stroke later.
    if (clickStrokeOpen_) {
        clickStrokeOpen_ = false;
        Picture1.holdPointer(false);
    }
    Picture1.setAutoRedraw(true);
    if (!ColourMode) {
        textureFillAt(X, Y);
    } else {
        switch (CurrentTool) {
        case canvas::PaintBucket:
            colourFillAt(X, Y);
            break;
        case canvas::Pencil:
            SaveSnapshot();
            LastX = X;
            LastY = static_cast<std::int32_t>(roundHalfEven(Y));
            strokeFromLast(X, Y);
            openClickStroke();
            break;
        case canvas::StraightLine:
            SaveSnapshot();
            LastX = X;
            LastY = static_cast<std::int32_t>(roundHalfEven(Y));
            openClickStroke();
            break;
        case canvas::Pan:
            LastX = X;
            LastY = static_cast<std::int32_t>(roundHalfEven(Y));
            break;
        default: // the zoom tools do nothing on the canvas
            break;
        }
    }
    Picture1.setAutoRedraw(false);
}

// Moves and releases act on the left button alone, and only while painting
// with colour; an open stroke drawn by clicks follows the pointer whatever
// the buttons.
void Form1::Picture1_MouseMove(int Button, int /*Shift*/, float X, float Y) {
    pointerX_ = X;
    pointerY_ = Y;
    const bool following = clickStrokeOpen_ && drawsByClicks();
    if (!following && (Button != 1 || !ColourMode))
        return;
    switch (CurrentTool) {
    case canvas::Pencil:
        Picture1.setAutoRedraw(true);
        strokeFromLast(X, Y);
        LastX = X;
        LastY = static_cast<std::int32_t>(roundHalfEven(Y));
        Picture1.setAutoRedraw(false);
        break;
    case canvas::StraightLine:
        // The rubber band: the previous one is wiped, the new one is drawn
        // on the screen only.
        Picture1.Refresh();
        strokeFromLast(X, Y);
        break;
    case canvas::Pan:
        // The grabbed point comes back under the pointer.
        Picture1.setLeft(Picture1.Left() +
                         static_cast<float>((X - LastX) * Picture1.twipsPerPixelX()));
        Picture1.setTop(Picture1.Top() + static_cast<float>((Y - static_cast<float>(LastY)) *
                                                            Picture1.twipsPerPixelY()));
        break;
    default:
        break;
    }
}

// Drawing by clicks, a release never ends a stroke or a line: the next
// click does.
void Form1::Picture1_MouseUp(int Button, int /*Shift*/, float X, float Y) {
    if (Button != 1 || !ColourMode || drawsByClicks())
        return;
    switch (CurrentTool) {
    case canvas::StraightLine:
        // The last rubber band may end elsewhere than the release: wipe it so
        // that only the committed line stays.
        Picture1.Refresh();
        Picture1.setAutoRedraw(true);
        strokeFromLast(X, Y);
        Picture1.setAutoRedraw(false);
        break;
    case canvas::Pan:
        Picture1.Refresh();
        break;
    default:
        break;
    }
}

// The colour fill: on a small drawing the whole black-bounded area takes the
// colour, otherwise the connected area of the clicked colour.
void Form1::colourFillAt(float X, float Y) {
    const auto seedX = static_cast<float>(roundHalfEven(X));
    const auto seedY = static_cast<float>(roundHalfEven(Y));
    Picture1.setFillColor(currentPaintColour());
    SaveSnapshot();
    if (SmallMode)
        Picture1.FillBorder(seedX, seedY, colours::Black);
    else
        Picture1.FillSurface(seedX, seedY);
    Picture1.Refresh();
}

// The texture fill lays the texture sample's picture, tiled from the page's
// corner, into exactly the connected area of the clicked colour.
void Form1::textureFillAt(float X, float Y) {
    const auto seedX = static_cast<float>(roundHalfEven(X));
    const auto seedY = static_cast<float>(roundHalfEven(Y));
    SaveSnapshot();
    Picture1.FillTexture(seedX, seedY, Picture7.Image());
    Picture1.Refresh();
}

void Form1::Image3_Click() {
    Image3.setVisible(false);
    Picture1.setVisible(true);
}

// ---- undo ---------------------------------------------------------------

void Form1::SaveSnapshot() {
    PageModified = true;
    UndoCopies.save(UndoSlot, Picture1.Image(), CanvasPage);
    UndoSlot = canvas::nextUndoSlot(UndoSlot);
}

// A slot that was never filled, or that holds a copy of another page, leaves
// the canvas as it is: a page never receives another page's picture.
void Form1::RestoreSnapshot() {
    UndoSlot = canvas::previousUndoSlot(UndoSlot);
    if (!CanvasPage)
        return;
    if (std::optional<QImage> copy = UndoCopies.restore(UndoSlot, CanvasPage))
        Picture1.setPicture(*copy);
}

void Form1::Command6_Click() {
    RestoreSnapshot();
    PlayCue(book::layout::cueFile(5));
}

} // namespace binimus
