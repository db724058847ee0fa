#include "display_scale.h"

#include <gtest/gtest.h>
#include <limits>

namespace binimus {
namespace {

TEST(DisplayScale, FillsTheScreenWithTheDesignsProportionsNeverSmaller) {
    const struct {
        QSize screen;
        double factor;
    } cases[] = {
        {{800, 600}, 1.0},   {{1024, 768}, 1.28}, {{1024, 600}, 1.0},  {{1366, 768}, 1.28},
        {{1920, 1080}, 1.8}, {{2560, 1440}, 2.4}, {{3840, 2160}, 3.6}, {{1080, 1920}, 1.35},
        {{640, 480}, 1.0},   {{150, 600}, 1.0},   {{0, 0}, 1.0},       {{}, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(fillingFactor(c.screen), c.factor)
            << c.screen.width() << " x " << c.screen.height();
}

TEST(DisplayScale, AGivenPositiveFactorIsTakenAsItIs) {
    EXPECT_DOUBLE_EQ(displayFactor({1920, 1080}, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(displayFactor({1920, 1080}, 2.5), 2.5);
    EXPECT_DOUBLE_EQ(displayFactor({1920, 1080}, std::nullopt), 1.8);
    EXPECT_DOUBLE_EQ(displayFactor({1920, 1080}, 0.0), 1.8);
    EXPECT_DOUBLE_EQ(displayFactor({1920, 1080}, -2.0), 1.8);
    EXPECT_DOUBLE_EQ(displayFactor({1920, 1080}, std::numeric_limits<double>::quiet_NaN()), 1.8);
}

} // namespace
} // namespace binimus
