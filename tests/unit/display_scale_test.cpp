#include "display_scale.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace binimus {
namespace {

// The design's 800 x 600 as large as the screen allows, never smaller, and
// nudged (by under a device pixel across the screen) so that the window's
// whole logical pixels cover the screen to its last device pixel.
TEST(DisplayScale, FillsTheScreenWithTheDesignsProportionsNeverSmaller) {
    const struct {
        QSize screen, logical;
    } cases[] = {
        {{800, 600}, {800, 600}},    {{1024, 768}, {800, 600}},   {{1024, 600}, {1024, 600}},
        {{1366, 768}, {1067, 600}},  {{1920, 1080}, {1067, 600}}, {{2560, 1440}, {1067, 600}},
        {{3840, 2160}, {1067, 600}}, {{1600, 1200}, {800, 600}},  {{1080, 1920}, {800, 1422}},
        {{1280, 800}, {960, 600}},   {{3000, 2000}, {900, 600}},  {{640, 480}, {640, 480}},
        {{150, 600}, {150, 600}},
    };
    for (const auto& c : cases) {
        const double factor = fillingFactor(c.screen);
        const double exact =
            std::max(1.0, std::min(c.screen.width() / 800.0, c.screen.height() / 600.0));
        EXPECT_NEAR(factor, exact, exact / c.screen.width()) << c.screen.width();
        const QSize logical = (QSizeF(c.screen) / factor).toSize();
        EXPECT_EQ(logical, c.logical) << c.screen.width();
        EXPECT_EQ((QSizeF(logical) * factor).toSize(), c.screen) << c.screen.width();
    }
    // Factors that fit already are kept as they are.
    EXPECT_EQ(fillingFactor({1024, 768}), 1.28);
    EXPECT_EQ(fillingFactor({1600, 1200}), 2.0);
    EXPECT_EQ(fillingFactor({}), 1.0);
    EXPECT_EQ(fillingFactor({0, 0}), 1.0);
}

TEST(DisplayScale, AGivenPositiveFactorIsTakenAsItIs) {
    EXPECT_DOUBLE_EQ(displayFactor({1920, 1080}, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(displayFactor({1920, 1080}, 2.5), 2.5);
    const double filling = fillingFactor({1920, 1080});
    EXPECT_DOUBLE_EQ(displayFactor({1920, 1080}, std::nullopt), filling);
    EXPECT_DOUBLE_EQ(displayFactor({1920, 1080}, 0.0), filling);
    EXPECT_DOUBLE_EQ(displayFactor({1920, 1080}, -2.0), filling);
    EXPECT_DOUBLE_EQ(displayFactor({1920, 1080}, std::numeric_limits<double>::quiet_NaN()),
                     filling);
}

} // namespace
} // namespace binimus
