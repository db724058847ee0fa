/*
 * Tints the pointer arrow by flood-filling inside its black outline.
 */
#include "arrow_tint.h"

#include "flood_fill.h"

namespace binimus::graphics {

QRect tintArrow(QImage& art, Colour colour) {
    return canvas::floodFillBorder(art, ArrowInside, colours::Black, colour);
}

} // namespace binimus::graphics
