#include "form2.h"
#include "widget_access.h"
#include "window/splash_book.h"

#include <gtest/gtest.h>

namespace binimus {
namespace {

// A screen of 150 x 600 pixels (2250 x 9000 twips) is narrower than the
// splash window: the window goes where the centring puts it, off the left
// edge, not clamped onto the screen.
TEST(SplashOnANarrowScreen, KeepsANegativeLeft) {
    test::FixtureBook book;
    test::writeLetterAnimations(book);
    Form2 splash(book.path());
    splash.Show();
    EXPECT_EQ(splash.window_.Left(), -3735); // (2250 - 9720) / 2
    EXPECT_EQ(splash.window_.Top(), 60);
    EXPECT_EQ(widgetOf(splash.window_)->frameGeometry().topLeft(), QPoint(-249, 4));
}

} // namespace
} // namespace binimus
