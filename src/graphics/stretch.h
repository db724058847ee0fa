#pragma once

#include <QImage>
#include <QSize>

namespace binimus::graphics {

// The numbered stretch modes of the system the pointer art was made for.
// They differ in how the source pixels that fall on one target pixel are
// combined when a picture shrinks.
enum StretchMode : int {
    BlackOnWhite = 1,   // bitwise AND: dark pixels survive
    WhiteOnBlack = 2,   // bitwise OR: light pixels survive
    ColourOnColour = 3, // one of them is kept, the others dropped
    Halftone = 4,       // their average
};

// Scales the picture to size (Format_RGB32). Along each axis source pixel s
// falls on target pixel s * target / source (rounded down); the pixels that
// fall on one target pixel are combined by the mode. When the picture grows,
// a target pixel on which no source pixel falls repeats the one beneath it.
// A mode the system does not know leaves its default, BlackOnWhite.
QImage stretchPicture(const QImage& source, QSize size, int mode);

} // namespace binimus::graphics
