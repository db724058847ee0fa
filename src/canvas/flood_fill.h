#pragma once

#include "colour.h"

#include <QImage>
#include <QPoint>
#include <QRect>

// Flood fills on a page image: scan-line span fills with an explicit stack
// (no recursion), 4-connected. Each returns the rectangle of pixels it
// changed, empty when nothing changed. Images are Format_RGB32 or ARGB32.
namespace binimus::canvas {

// Fills the connected region of pixels that have the seed's colour exactly
// (the surface fill). A seed outside the image fills nothing.
QRect floodFillSurface(QImage& image, QPoint seed, Colour fill);

// Fills the connected region of pixels that are not the border colour,
// starting at the seed and bounded by the border colour (the border fill).
// A seed outside the image or on the border colour fills nothing. The fill
// colour may already appear inside the region.
QRect floodFillBorder(QImage& image, QPoint seed, Colour border, Colour fill);

// Lays a texture into exactly the surface-fill region of the seed: each
// pixel (x, y) of the region takes sample pixel (x mod w, y mod h), tiled
// from the image's origin. Nothing outside the region changes.
QRect textureFill(QImage& image, QPoint seed, const QImage& sample);

} // namespace binimus::canvas
