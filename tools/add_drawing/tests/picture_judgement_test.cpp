// The importer's judgement of what a parent brings: a line drawing heavy
// with ink is taken, a photo is refused as one, a drawing of solid parts
// for that, and a page that loses detail says so.
#include "import_pipeline.h"
#include "judged_fixtures.h"
#include "page_cleaning.h"
#include "picture_kind.h"

#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

using namespace binimus;
using namespace binimus::add_drawing;

namespace {

struct Judged {
    const char* name;
    fixtures::Fixture (*draw)();
    std::optional<Reason> refusal; // none: taken
    QList<Reason> notes;           // what a taken page tells
};

std::ostream& operator<<(std::ostream& out, const Judged& judged) {
    return out << judged.name;
}

class Judgement : public ::testing::TestWithParam<Judged> {};

TEST_P(Judgement, EachPictureIsTakenOrRefusedForItsReason) {
    const Judged& row = GetParam();
    const fixtures::Fixture fixture = row.draw();
    const pages::CleanedPage cleaned = pages::cleanPicture(fixture.picture, false);
    if (row.refusal) {
        ASSERT_TRUE(cleaned.refusal) << "taken";
        EXPECT_EQ(refusalOf(cleaned).reason, *row.refusal);
        return;
    }
    ASSERT_FALSE(cleaned.refusal) << wording(refusalOf(cleaned)).toStdString();
    EXPECT_EQ(reasonsOf(notesOn(cleaned)), row.notes);
    EXPECT_EQ(pages::pageProblems(pages::measurePage(cleaned.page), cleaned.tier, false),
              QStringList());
    fixtures::expectRegionsApart(fixture, cleaned);
}

const Judged judgedPictures[] = {
    {"bold_robot", fixtures::boldRobot, std::nullopt, {}},
    {"bold_grapes", fixtures::boldGrapes, std::nullopt, {}},
    {"photographed_robot", fixtures::photographedRobot, std::nullopt, {}},
    {"car_with_solid_tyres_and_windows", fixtures::carWithSolidParts, std::nullopt, {}},
    {"filled_car", fixtures::filledCar, Reason::PageMostlySolid, {}},
    {"tiger_stripes", fixtures::tigerStripes, std::nullopt, {Reason::DetailsFilled}},
    {"cake_with_sprinkles", fixtures::cakeWithSprinkles, std::nullopt, {Reason::DetailsFilled}},
    {"close_hair_strands", fixtures::closeHairStrands, std::nullopt, {Reason::LinesRunTogether}},
    {"posterised_photo", fixtures::posterisedPhoto, Reason::PagePainted, {}},
    {"grey_photo", fixtures::greyPhoto, Reason::PagePainted, {}},
};

INSTANTIATE_TEST_SUITE_P(Pictures, Judgement, ::testing::ValuesIn(judgedPictures),
                         [](const ::testing::TestParamInfo<Judged>& row) {
                             return std::string(row.param.name);
                         });

// The cartoons are as heavy with ink as the ones that were refused as
// photos.
TEST(Judgement, TheBoldCartoonsAreAFifthToAThirdInk) {
    for (const auto draw : {fixtures::boldRobot, fixtures::boldGrapes}) {
        const double share = fixtures::trimmedInkShare(draw().picture);
        EXPECT_GE(share, 0.2);
        EXPECT_LE(share, 0.3);
    }
}

// A window 6 pixels wide that the drawing closed with bold bars is narrower
// than the gaps the cleaning closes; it is kept as the drawing had it, one
// of the few small regions a page may have, and no detail is lost.
TEST(Judgement, ASmallRegionTheDrawingClosedIsNotClosedOver) {
    fixtures::Fixture grid = fixtures::boldGrid(0);
    const QPoint middle = grid.regions[0].inside.toPoint();
    fixtures::frame(grid.picture, QRect(middle, QSize(6, 20)), 8);
    const pages::CleanedPage cleaned = pages::cleanPicture(grid.picture, false);
    ASSERT_FALSE(cleaned.refusal) << wording(refusalOf(cleaned)).toStdString();
    const std::vector<int> sizes = pages::closedRegionSizes(cleaned.page);
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 6 * 20), 1);
    EXPECT_EQ(cleaned.detail.filled, 0);
    EXPECT_EQ(notesOn(cleaned), QList<Message>());
}

// A hairline whose width wanders from one to three pixels comes out of the
// cleaning one even width along its whole length: the pen follows its
// middle, not its ragged edge.
TEST(Judgement, AThinLineOfUnevenWidthComesOutEven) {
    fixtures::Fixture grid = fixtures::boldGrid(0);
    const QRectF cell(grid.regions[0].inside - QPointF(50, 80), QSizeF(100, 160));
    QPainter painter(&grid.picture);
    // Lengths of 10 pixels one and three pixels wide about one middle: the
    // notches are too wide for the closing of gaps to even them out.
    for (int x = 0; x < 100; x += 10) {
        const bool wide = x % 20 != 0;
        painter.fillRect(
            QRectF(cell.left() + x, cell.center().y() - (wide ? 1 : 0), 10, wide ? 3 : 1),
            Qt::black);
    }
    painter.end();
    const pages::CleanedPage cleaned = pages::cleanPicture(grid.picture, false);
    ASSERT_FALSE(cleaned.refusal) << wording(refusalOf(cleaned)).toStdString();
    // The ink's height at each column along the line, away from its ends.
    const QLineF line = cleaned.fromSource.map(
        QLineF(cell.left() + 10, cell.center().y() + 1, cell.right() - 10, cell.center().y() + 1));
    std::vector<int> widths;
    for (int x = int(line.x1()); x <= int(line.x2()); ++x) {
        int width = 0;
        for (int y = int(line.y1()) - 8; y <= int(line.y1()) + 8; ++y)
            width += qGray(cleaned.page.pixel(x, y)) < 128;
        widths.push_back(width);
    }
    const auto [thinnest, widest] = std::minmax_element(widths.begin(), widths.end());
    EXPECT_GE(*thinnest, pages::MinOutline);
    EXPECT_LE(*widest - *thinnest, 1);
}

// The photos are neither coloured nor dark: what gives them away is their
// tone, which a line drawing's paper and black ink do not have.
TEST(Judgement, APhotoInMutedOrGreyTonesIsToldByItsTones) {
    for (const auto draw : {fixtures::posterisedPhoto, fixtures::greyPhoto}) {
        const fixtures::Fixture photo = draw();
        EXPECT_FALSE(pages::colouredOrDark(photo.picture));
        EXPECT_EQ(pages::cleanPicture(photo.picture, false).refusal, pages::Unclean::Painted);
    }
}

// Bubble letters drawn with a thin pen come out bold and still apart: as
// many shapes of ink where the word lies as the word had.
TEST(Judgement, ThickenedLetteringStaysReadable) {
    QRectF letters;
    const fixtures::Fixture fixture = fixtures::lettering(&letters);
    const pages::CleanedPage cleaned = pages::cleanPicture(fixture.picture, false);
    ASSERT_FALSE(cleaned.refusal) << wording(refusalOf(cleaned)).toStdString();
    const QImage source = fixture.picture.copy(letters.toAlignedRect());
    const QImage page = cleaned.page.copy(cleaned.fromSource.mapRect(letters).toAlignedRect());
    EXPECT_EQ(fixtures::inkShapes(page), fixtures::inkShapes(source));
    EXPECT_GE(cleaned.measures.outline, pages::MinOutline);
    EXPECT_EQ(pages::pageProblems(pages::measurePage(cleaned.page), cleaned.tier, false),
              QStringList());
    fixtures::expectRegionsApart(fixture, cleaned);
}

} // namespace
