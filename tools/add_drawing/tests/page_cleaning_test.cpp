#include "page_cleaning.h"
#include "page_fixtures.h"
#include "test_book.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace binimus;
using namespace binimus::add_drawing;

namespace {

class CleaningFixture : public ::testing::TestWithParam<fixtures::Kind> {};

// The page keeps the standard, and every region of the drawing a child
// would see as one (150 pixels or more on the page) is still one region:
// the bucket poured at its middle stays inside the page's outline and
// reaches no other region's middle.
TEST_P(CleaningFixture, TakenPagesKeepTheStandardAndEveryRegionApart) {
    const fixtures::Fixture fixture = GetParam().draw();
    ASSERT_FALSE(fixture.picture.isNull());
    const pages::CleanedPage cleaned = pages::cleanPicture(fixture.picture, false);
    if (fixture.photo || fixture.solid) {
        ASSERT_TRUE(cleaned.refusal);
        EXPECT_EQ(cleaned.refusal,
                  fixture.photo ? pages::Unclean::Painted : pages::Unclean::MostlySolid);
        return;
    }
    ASSERT_FALSE(cleaned.refusal) << static_cast<int>(*cleaned.refusal);
    const pages::PageMeasures measures = pages::measurePage(cleaned.page);
    EXPECT_EQ(pages::pageProblems(measures, cleaned.tier, false), QStringList());
    EXPECT_EQ(pages::measurePage(cleaned.page).regions, cleaned.measures.regions);

    fixtures::expectRegionsApart(fixture, cleaned);
    if (GetParam().name == std::string("map")) {
        EXPECT_EQ(cleaned.tier, pages::Tier::Detailed);
    }
}

// Thin outlines are drawn over with a round pen as wide as the tier asks:
// a small drawing's a pixel bolder, and neither more.
TEST(Cleaning, ThinOutlinesComeOutAsBoldAsTheTierAsks) {
    const fixtures::Fixture hairlines = fixtures::hairlineSvg();
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "small" : "not small");
        const pages::CleanedPage cleaned = pages::cleanPicture(hairlines.picture, small);
        ASSERT_FALSE(cleaned.refusal) << static_cast<int>(*cleaned.refusal);
        EXPECT_EQ(cleaned.measures.outline, small ? pages::MinEasyOutline : pages::MinOutline);
    }
}

// Beyond the few small regions a page may keep, the smallest are inked: the
// one kept is the easiest to hit.
TEST(Cleaning, OfTheSmallRegionsTheLargestIsKept) {
    fixtures::Fixture grid = fixtures::boldGrid(0);
    // Boxes of 8 x 8, 12 x 12 and 10 x 10 white pixels in three cells.
    const int sides[] = {8, 12, 10};
    for (size_t k = 0; k < std::size(sides); ++k) {
        const QPoint middle = grid.regions[k].inside.toPoint();
        fixtures::frame(grid.picture,
                        QRect(middle - QPoint(sides[k], sides[k]) / 2, QSize(sides[k], sides[k])),
                        8);
    }
    const pages::CleanedPage cleaned = pages::cleanPicture(grid.picture, false);
    ASSERT_FALSE(cleaned.refusal) << static_cast<int>(*cleaned.refusal);
    std::vector<int> small;
    for (const int size : pages::closedRegionSizes(cleaned.page))
        if (size < pages::SmallRegion)
            small.push_back(size);
    EXPECT_EQ(small, std::vector<int>{12 * 12});
}

INSTANTIATE_TEST_SUITE_P(Kinds, CleaningFixture, ::testing::ValuesIn(fixtures::all()),
                         [](const ::testing::TestParamInfo<fixtures::Kind>& kind) {
                             return std::string(kind.param.name);
                         });

} // namespace
