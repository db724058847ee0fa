/*
 * Works out icon visibility, brush-width steps, zoom-step sizes and the paint colour from plain
 * values, holding no state between calls.
 */
#include "tool_rules.h"

#include "rounding.h"

#include <algorithm>

namespace binimus::canvas {

std::optional<bool> toolIconVisibility(int clicked, int icon, int lastToolIndex) {
    if (isZoomTool(clicked))
        return true;
    // The pan tool is only offered on large drawings, so it walks all six.
    const int last = clicked == Pan ? ToolCount - 1 : lastToolIndex;
    // With small mode's last index of 2, a Pencil click shows icons 0 and 2, hides icon 1 and
    // leaves icons 3 to 5 alone.
    if (icon > last)
        return std::nullopt;
    return icon != clicked;
}

BrushStep nextBrushWidth(std::uint8_t width) {
    // The sum is taken as an int, so 39 and even 255 go back to 1 instead of overflowing the byte.
    const int wider = width + 2;
    if (wider > 40)
        return {1, true};
    return {static_cast<std::uint8_t>(wider), false};
}

ZoomSize zoomStep(ZoomSize size, bool zoomIn, ZoomSize largest) {
    const float width = static_cast<float>(size.width);
    const float change = width * 10.0f / 100.0f;
    const float newWidth = zoomIn ? width + change : width - change;
    // A height of 1000 changes by 100, and a height of 5 by 0.5, which gives 5.5 or 4.5 before
    // rounding.
    const std::int64_t tenfold = std::int64_t{size.height} * 10;
    const double heightChange = static_cast<double>(tenfold) / 100.0;
    const double newHeight = zoomIn ? size.height + heightChange : size.height - heightChange;
    return {std::min(static_cast<double>(newWidth), largest.width),
            static_cast<std::int32_t>(
                std::min(roundHalfEven(newHeight), static_cast<long>(largest.height)))};
}

Colour paintColour(double red, double green, std::int16_t blue) {
    const auto r = static_cast<std::int16_t>(roundHalfEven(red));
    const auto g = static_cast<std::int16_t>(roundHalfEven(green));
    return packColour(r, g, blue);
}

} // namespace binimus::canvas
