#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>

namespace binimus {

// A pointer's picture with an alpha channel, from its image layer and its
// one-bit mask (1, white, = the screen shows through): the image where the mask bit
// is 0, transparent where it is 1. Null when the layers do not match.
QImage pointerPicture(const QImage& image, const QImage& mask);

// A mouse pointer made from its two layers, pointing with hotSpot (the
// top-left pixel unless told otherwise). The default arrow when the layers
// do not match.
QCursor cursorFromLayers(const QImage& image, const QImage& mask, QPoint hotSpot = {0, 0});

} // namespace binimus
