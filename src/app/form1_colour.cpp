#include "arrow_tint.h"
#include "book_layout.h"
#include "clipboard.h"
#include "cursor_picture.h"
#include "form1.h"
#include "palette_size.h"
#include "picture_file.h"
#include "platform_error.h"
#include "pointer_cursor.h"
#include "rounding.h"
#include "stretch.h"
#include "swatch_shades.h"

namespace binimus {

namespace {

// The current colour as one value, rebuilt from its three components.
Colour currentColour(const Form1& form) {
    return packColour(static_cast<int>(roundHalfEven(form.CurrentRed)),
                      static_cast<int>(roundHalfEven(form.CurrentGreen)), form.CurrentBlue);
}

} // namespace

void Form1::connectColourHandlers() {
    Picture6.onMouseDown = [this](const MouseEvent& e) { Picture6_mousedown(e); };
    Picture6.onDoubleClick = [this] { Picture6_DblClick(); };
    for (size_t index = 0; index < Picture2.size(); ++index)
        Picture2[index]->onMouseDown = [this, index](const MouseEvent& e) {
            picture2_MouseDown(static_cast<int>(index), e);
        };
    Picture7.onMouseDown = [this](const MouseEvent& e) { Picture7_MouseDown(e); };
}

// Any button picks; the palette pick also recolours the swatches.
void Form1::Picture6_mousedown(const MouseEvent& e) {
    PickColour(Picture6, e, true);
}

void Form1::picture2_MouseDown(int Index, const MouseEvent& e) {
    PickColour(*Picture2[static_cast<size_t>(Index)], e, false);
}

void Form1::PickColour(const PictureBox& box, const MouseEvent& e, bool fromPalette) {
    const Colour picked = box.Point(e.x, e.y);
    // A press on the box's frame has no pixel under it: nothing is picked.
    if (picked == InvalidColour)
        return;
    PickedColour = picked;
    CurrentRed = redOf(PickedColour);
    CurrentGreen = greenOf(PickedColour);
    CurrentBlue = static_cast<std::int16_t>(blueOf(PickedColour));
    Picture1.setFillColor(currentColour(*this));
    if (fromPalette)
        RebuildSwatches();
    Picture1.setAutoRedraw(true);
    Picture1.setAutoRedraw(false);
    // The preview dot is screen-only; a hidden box keeps none.
    if (Picture4.Visible())
        Picture4.PSet(Picture4.Width() / 2 - 20, Picture4.Height() / 2 - 20, currentColour(*this));
    PlayCue(book::layout::cueFile(4));
    // Small drawings fill up to black outlines, so black paint is a red
    // too dark to tell from black.
    if (SmallMode && CurrentRed == 0 && CurrentGreen == 0 && CurrentBlue == 0)
        CurrentRed = 4;
    TintToolCursor();
    ColourMode = true;
}

// The arrow's inside takes the current colour. Each tint starts from the
// untouched art: once the inside was black the fill could no longer start,
// and the pointer would stay black for the rest of the run.
void Form1::TintToolCursor() {
    TextureChosen = false;
    Picture3.setFillColor(currentColour(*this));
    Picture3.setPicture(Picture3.Picture());
    Picture3.editImage(
        [this](QImage& art) { return graphics::tintArrow(art, Picture3.FillColor()); });
    Picture3.Refresh();
    MakeCanvasPointer(graphics::WhiteOnBlack);
}

// The canvas pointer from Picture3's persistent image: 32 x 32, white
// transparent, pointing with the arrow's tip.
void Form1::MakeCanvasPointer(int stretchMode) {
    const auto pointer =
        graphics::MakeCursorPicture(&Picture3.Image(), 0, 0, stretchMode, 0, colours::White);
    if (pointer) {
        Image4.setPicture(pointerPicture(pointer->layers.image, pointer->layers.mask));
        Picture1.setMouseIcon(
            cursorFromLayers(pointer->layers.image, pointer->layers.mask, pointer->hotSpot));
    } else {
        Image4.setPicture(QImage());
        Picture1.setMouseIcon(QCursor());
    }
    Picture1.setMousePointer(MousePointer::Custom);
}

// A press on the texture sample chooses texture painting; once chosen, the
// left button leafs forward and the right one backward.
void Form1::Picture7_MouseDown(const MouseEvent& e) {
    // A file that is no picture leaves the previous texture in view.
    auto showTexture = [this] {
        runStep([this] { Picture7.setPicture(loadPicture(File2.FilePath(TextureIndex))); });
    };
    ColourMode = false;
    for (LoopCounter = 0; LoopCounter <= 5; ++LoopCounter)
        Image2[static_cast<size_t>(LoopCounter)]->setVisible(true);
    Marchoso1.setVisible(false);
    if (e.button == 1 && TextureChosen) {
        TextureIndex = static_cast<std::int16_t>(TextureIndex + 1);
        if (TextureIndex >= File2.ListCount())
            TextureIndex = 0;
        showTexture();
    } else if (e.button == 2 && TextureChosen) {
        TextureIndex = static_cast<std::int16_t>(TextureIndex - 1);
        // Index 0 is reached only going forward: it wraps to the last.
        if (TextureIndex <= 0)
            TextureIndex = static_cast<std::int16_t>(File2.ListCount() - 1);
        showTexture();
    }
    TextureChosen = true;
}

// The coloured page at its own size, whatever the view shows. The first
// press of the double-click has already picked its colour.
void Form1::Picture6_DblClick() {
    clearClipboard();
    putImageOnClipboard(Picture1.Image());
}

void Form1::RebuildSwatches() {
    const auto shades =
        colour::swatchShades(static_cast<int>(roundHalfEven(CurrentRed)),
                             static_cast<int>(roundHalfEven(CurrentGreen)), CurrentBlue);
    for (LoopCounter = 0; LoopCounter < 16; ++LoopCounter)
        Picture2[static_cast<size_t>(LoopCounter)]->setBackColor(
            shades[static_cast<size_t>(LoopCounter)]);
}

// Small drawings get the small palette, no texture sample and only the first
// three tools. A name that cannot be formed counts as small.
void Form1::ApplySmallMode() {
    bool small = true;
    runStep([&] { small = colour::isSmallDrawingName(drawingNameAt(DrawingIndex)); });
    SmallMode = small;
    Command5.setBackColor(small ? colours::Green : colours::Yellow);
    Picture7.setVisible(!small);
    for (LoopCounter = 3; LoopCounter <= 5; ++LoopCounter)
        Image2[static_cast<size_t>(LoopCounter)]->setVisible(!small);
    const QString palette = small ? book::layout::SmallPaletteFile : book::layout::LargePaletteFile;
    runStep([&] { Picture6.setPicture(loadPicture(contentPath(palette))); });
}

} // namespace binimus
