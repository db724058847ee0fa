#pragma once

#include "colour.h"

#include <cstdint>
#include <optional>

// The rules of the tool bar, the brush-width box and the zoomed view, as
// plain functions so that they can be checked without a window.
namespace binimus::canvas {

inline constexpr int ToolCount = 6;
inline constexpr int PaintBucket = 0;
inline constexpr int Pencil = 1;
inline constexpr int StraightLine = 2;
inline constexpr int Pan = 3;
inline constexpr int ZoomOut = 4;
inline constexpr int ZoomIn = 5;

inline constexpr bool isZoomTool(int tool) {
    return tool == ZoomOut || tool == ZoomIn;
}

// The highest icon a click on a drawing tool shows again: small drawings
// keep the pan and zoom icons hidden.
inline constexpr int lastToolIndex(bool smallMode) {
    return smallMode ? 2 : 5;
}

// What a click on tool `clicked` does to icon `icon`: show it, hide it, or
// leave it alone (nullopt). The chosen mode tool's icon is hidden because
// its animation plays in its place.
std::optional<bool> toolIconVisibility(int clicked, int icon, int lastToolIndex);

// Whether the brush-width box is shown after a click on the tool.
inline constexpr bool brushBoxShown(int tool) {
    return tool != PaintBucket && tool != Pan;
}

// The next brush width: two pixels wider, back to one past 40.
struct BrushStep {
    std::uint8_t width;
    bool wrapped;
};
BrushStep nextBrushWidth(std::uint8_t width);

// One zoom step of the zoomed view's size (twips): 10 % smaller or larger,
// never larger than `largest` (what the window can show). The width is
// worked in single precision and kept fractional; the height is a 64-bit
// product, a double division, then rounded halves to even: no number of
// steps overflows.
struct ZoomSize {
    double width;
    std::int32_t height;
};
ZoomSize zoomStep(ZoomSize size, bool zoomIn, ZoomSize largest);

// The paint colour from the three components: the two that may hold a
// fraction are rounded (halves to even) to whole numbers first.
Colour paintColour(double red, double green, std::int16_t blue);

} // namespace binimus::canvas
