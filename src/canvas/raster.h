#pragma once

#include "colour.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <optional>

// Drawing on a page image, in pixels. Each operation returns the rectangle of
// pixels it may have changed (clipped to the image), so the caller repaints,
// and later keeps undo data for, that rectangle alone. Drawing is aliased:
// a page must keep flat colours for the fills to work.
namespace binimus::canvas {

// A straight line with round ends; a zero-length line is a dot of the pen.
QRect drawLine(QImage& image, QPointF from, QPointF to, Colour colour, int penWidth);

// A circle outline, filled inside with `fill` when given.
QRect drawCircle(QImage& image, QPointF centre, double radius, Colour colour, int penWidth,
                 std::optional<Colour> fill);

// A dot as wide as the pen, centred on the point; one pixel for a pen of 1.
QRect drawDot(QImage& image, QPointF at, Colour colour, int penWidth);

// The colour at a point (the pixel that holds it); InvalidColour outside.
Colour pixelAt(const QImage& image, QPointF at);

} // namespace binimus::canvas
