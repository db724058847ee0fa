#include "book_scale.h"

#include "display_scale.h"

#include <algorithm>
#include <cmath>

namespace binimus {

namespace {

bool coversExactly(QSize devicePixels, double factor) {
    const double across = std::round(devicePixels.width() / factor);
    const double down = std::round(devicePixels.height() / factor);
    return std::round(across * factor) == devicePixels.width() &&
           std::round(down * factor) == devicePixels.height();
}

} // namespace

std::optional<double> bookSizeFactor(const book::BookSize& size, QSize devicePixels) {
    const std::optional<double> factor = book::displayFactorFor(size, fillingFactor(devicePixels));
    if (!factor || *factor == 1.0 || devicePixels.isEmpty() || coversExactly(devicePixels, *factor))
        return factor;
    // The factors at which the same whole logical pixels round to the screen
    // on both axes; their middle, when there are any.
    const double width = devicePixels.width();
    const double height = devicePixels.height();
    const double across = std::round(width / *factor);
    const double down = std::round(height / *factor);
    const double low = std::max({(width - 0.5) / across, (height - 0.5) / down,
                                 width / (across + 0.5), height / (down + 0.5)});
    const double high = std::min({(width + 0.5) / across, (height + 0.5) / down,
                                  width / (across - 0.5), height / (down - 0.5)});
    const double middle = (low + high) / 2;
    if (low < high && coversExactly(devicePixels, middle))
        return middle;
    return factor;
}

} // namespace binimus
