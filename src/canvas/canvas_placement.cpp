/*
 * Centres a canvas in its viewport along one axis.
 */
#include "canvas_placement.h"

#include "rounding.h"

namespace binimus::canvas {

float centredOffset(float viewportSize, float canvasSize) {
    const long difference = roundHalfEven(static_cast<double>(viewportSize) - canvasSize);
    // Integer halving: 5 gives 2, and -5 gives -2.
    return static_cast<float>(difference / 2);
}

} // namespace binimus::canvas
