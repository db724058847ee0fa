#pragma once

#include "colour.h"

#include <QImage>
#include <QPoint>
#include <QRect>

namespace binimus::graphics {

// A pixel inside the arrow of the pointer art, whose tip is pixel (0, 0).
inline constexpr QPoint ArrowInside{5, 5};

// Paints the arrow's inside with the colour: every pixel reachable from
// ArrowInside without crossing pure black, the arrow's outline. Returns the
// rectangle it changed; nothing changes when that pixel is itself black.
QRect tintArrow(QImage& art, Colour colour);

} // namespace binimus::graphics
