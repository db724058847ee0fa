#pragma once

#include <QImage>
#include <QRect>

class QPainter;

namespace binimus {

// Draws the part `source` of a picture at `target` (a rectangle of the same
// logical size) on a painter whose device may be enlarged by the display
// scale. A whole factor repeats each pixel; any other factor first repeats
// each pixel up to the next whole factor and then smooths that down, so that
// outlines keep one width with no stair steps and no blur. The work is in
// proportion to the part drawn.
void drawEnlarged(QPainter& painter, const QRect& target, const QImage& picture,
                  const QRect& source);

} // namespace binimus
