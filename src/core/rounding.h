#pragma once

#include <cmath>

namespace binimus {

// Rounds to the nearest whole number, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4), as every "rounded" value of the book is.
inline long roundHalfEven(double value) {
    return static_cast<long>(std::nearbyint(value));
}

} // namespace binimus
