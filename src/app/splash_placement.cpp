/*
 * Places the splash window centred on the screen in twips, halves rounded down, then raised by a
 * fixed lift.
 */
#include "splash_placement.h"

#include <cmath>

namespace binimus {

SplashPlace centredSplashPlace(double screenWidth, double screenHeight, double windowWidth,
                               double windowHeight) {
    constexpr double Lift = 225;
    return {std::floor((screenWidth - windowWidth) / 2),
            std::floor((screenHeight - windowHeight) / 2) - Lift};
}

} // namespace binimus
