#include "../window/open_book.h"

#include <gtest/gtest.h>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

// On a screen 150 pixels (2250 twips) wide the viewport's width would be
// negative: the layout stops there and the rest keeps its design places.
TEST(NarrowScreen, LayoutStopsAtTheViewportWidth) {
    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    const Form1& f = open.form;
    EXPECT_EQ(f.Image2[0]->Left(), 2250 - 1350 - 40); // done before the stop
    EXPECT_EQ(f.Picture5.Top(), 25);
    EXPECT_EQ(f.Picture5.Left(), 1405);
    EXPECT_EQ(f.Picture5.Height(), 9000 - 1000 - 75);
    EXPECT_EQ(f.Picture5.Width(), 5415); // design width kept
    EXPECT_EQ(f.Command5.Left(), 1800);  // button bar untouched
    EXPECT_EQ(f.Command5.Top(), 4800);
    EXPECT_EQ(f.Command4.Top(), 4680);
    EXPECT_EQ(f.Command4.Width(), 855); // the common size was set before the stop
    EXPECT_EQ(f.Command4.Height(), 1000);
    EXPECT_EQ(f.Picture7.Left(), 1560);
    EXPECT_EQ(f.Picture2[0]->Left(), 960);
    EXPECT_EQ(f.Picture2[0]->Height(), 375);
    // The start-up went on after the failed layout.
    EXPECT_EQ(f.PageCount, 3);
    EXPECT_EQ(f.BrushWidth, 2);
    EXPECT_TRUE(open.messages.isEmpty());
}

} // namespace
} // namespace binimus
