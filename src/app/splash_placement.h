#pragma once

namespace binimus {

// Where the splash window goes: its outer top-left corner, in twips.
struct SplashPlace {
    double left = 0;
    double top = 0;
    bool operator==(const SplashPlace&) const = default;
};

// Centres a window of the given outer size on the screen (all in twips):
// each offset is halved and rounded down, and the window is lifted 225 twips
// (15 pixels) above the centre. On a screen smaller than the window the
// place is negative and stays so.
SplashPlace centredSplashPlace(double screenWidth, double screenHeight, double windowWidth,
                               double windowHeight);

} // namespace binimus
