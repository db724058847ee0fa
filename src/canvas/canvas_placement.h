#pragma once

namespace binimus::canvas {

// Where a canvas goes along one axis to sit in the middle of its viewport:
// the difference of the sizes rounded (halves to even), then halved with
// truncation toward zero. Negative when the canvas is the larger.
float centredOffset(float viewportSize, float canvasSize);

} // namespace binimus::canvas
