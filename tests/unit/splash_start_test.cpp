#include "splash_placement.h"

#include <gtest/gtest.h>

namespace binimus {
namespace {

// ---- centring ------------------------------------------------------------

struct CentringCase {
    const char* screen;
    double screenWidth, screenHeight; // twips
    SplashPlace expected;
};

TEST(SplashPlacement, CentresRoundingDownAndLifts225Twips) {
    constexpr double W = 9720, H = 8430; // the splash window without a frame
    const CentringCase cases[] = {
        {"800x600", 12000, 9000, {1140, 60}},
        {"1920x1080", 28800, 16200, {9540, 3660}},
        {"1024x768", 15360, 11520, {2820, 1320}},
        // Halves round down: 2295 / 2 and 2025 / 2 lose their half.
        {"801x563", 12015, 8445, {1147, -218}},
        // Smaller than the window: negative, halves rounded down, not toward 0.
        {"640x480", 9600, 7200, {-60, -840}},
        {"647x561", 9705, 8415, {-8, -233}},
    };
    for (const CentringCase& c : cases)
        EXPECT_EQ(centredSplashPlace(c.screenWidth, c.screenHeight, W, H), c.expected) << c.screen;
}

TEST(SplashPlacement, UsesTheOuterSizeItIsGiven) {
    // A frame of 4 pixels a side and a 20-pixel title bar on 800 x 600.
    EXPECT_EQ(centredSplashPlace(12000, 9000, 9720 + 120, 8430 + 420), (SplashPlace{1080, -150}));
}

} // namespace
} // namespace binimus
