#include "page_turning.h"
#include "platform_error.h"

#include <gtest/gtest.h>
#include <limits>

namespace binimus::book {
namespace {

TEST(PageTurning, PagesWrapAtBothEndsAndADrawingWithoutPagesStaysPut) {
    struct Case {
        int page;
        std::int16_t count;
        int next, previous;
    };
    const Case cases[] = {
        {1, 3, 2, 3}, {2, 3, 3, 1}, {3, 3, 1, 2}, // ends of a three-page drawing
        {1, 1, 1, 1},                             // a single page turns to itself
        {1, 0, 1, 0}, {0, 0, 1, 0},               // no page 1: 0 - 1 = -1 gives the count too
        {9, 3, 1, 8},                             // beyond the count: next starts again at 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " of " << c.count);
        EXPECT_EQ(nextPage(c.page, c.count), c.next);
        EXPECT_EQ(previousPage(c.page, c.count), c.previous);
    }
}

TEST(PageTurning, DrawingsWrapAfterTheLastEntry) {
    EXPECT_EQ(nextDrawing(0, 3), 1);
    EXPECT_EQ(nextDrawing(2, 3), 0);
    EXPECT_EQ(nextDrawing(0, 1), 0);
    // An empty catalogue is never met: the index climbs until it cannot.
    EXPECT_EQ(nextDrawing(0, 0), 1);
    EXPECT_THROW(nextDrawing(std::numeric_limits<std::int16_t>::max(), 0), PlatformError);
}

} // namespace
} // namespace binimus::book
