#include "book_layout.h"
#include "form1.h"
#include "palette_size.h"
#include "picture_file.h"
#include "platform_error.h"
#include "rounding.h"
#include "swatch_shades.h"

namespace binimus {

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
