/*
 * Tests the line-art measures of book.h: closed-region counting and sizes, thin-ink share, sliver
 * detection, outline width, page problems per tier, thresholding, white margins, detail lost
 * between a drawing and a filled page, tier ranges and WAV encoding. Test pictures come either
 * from rows of characters through picture() or from QPainter drawings passed through
 * thresholdToLineArt, so the measures see only black and white. The two parameterised suites name
 * each generated test after its case's name field, so a failure names its fixture.
 */
#include "book.h"

#include <QPainter>
#include <QStringList>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

using namespace binimus::content;
using namespace binimus::pages;

namespace {

// '#' is black, anything else white.
QImage picture(const QStringList& rows) {
    // Width comes from the first row alone, so every row must be just as long.
    QImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()),
                 QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           rows[y][x] == QLatin1Char('#') ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

struct RegionCase {
    const char* name;
    QStringList rows;
    int regions;
};

class ClosedRegions : public ::testing::TestWithParam<RegionCase> {};

TEST_P(ClosedRegions, CountsWhiteAreasAFillCannotLeaveThrough) {
    // A region counts only when no four-way path of white reaches the image edge, so the white
    // surrounding each drawing never counts.
    EXPECT_EQ(countClosedRegions(picture(GetParam().rows)), GetParam().regions);
}

// In OnePixelGap the gap at column 3 of row 1 joins the inside to the outer white, giving 0;
// SharedWall splits its box into two 2 x 2 rooms, giving 2; BoxInBox counts the ring between the
// boxes and the single pixel at its centre.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ClosedRegions,
    ::testing::Values(
        RegionCase{
            "ClosedBox", {".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}, 1},
        RegionCase{
            "OnePixelGap", {".......", ".##.##.", ".#...#.", ".#...#.", ".#####.", "......."}, 0},
        // A fill moves only sideways and up or down, so a corner that
        // touches diagonally still holds it in.
        RegionCase{
            "DiagonalCorner", {"......", ".###..", ".#..#.", ".#..#.", "..##..", "......"}, 1},
        RegionCase{"SharedWall",
                   {".........", ".#######.", ".#..#..#.", ".#..#..#.", ".#######.", "........."},
                   2},
        RegionCase{"BoxInBox",
                   {".........", ".#######.", ".#.....#.", ".#.###.#.", ".#.#.#.#.", ".#.###.#.",
                    ".#.....#.", ".#######.", "........."},
                   2},
        RegionCase{"OpenToTheEdge", {"#####", "#...#", "#...#", "#...."}, 0},
        // White that meets one edge only, each edge in turn.
        RegionCase{"OpenAtTheTop", {"##.##", "#...#", "#...#", "#####"}, 0},
        RegionCase{"OpenAtTheLeft", {"#####", "....#", "#...#", "#####"}, 0},
        RegionCase{"OpenAtTheRight", {"#####", "#....", "#...#", "#####"}, 0},
        RegionCase{"OpenAtTheBottom", {"#####", "#...#", "#...#", "##.##"}, 0},
        RegionCase{"AllWhite", {"....", "....", "...."}, 0}),
    [](const ::testing::TestParamInfo<RegionCase>& param) {
        return std::string(param.param.name);
    });

TEST(LineArt, RegionSizesCountEachClosedAreaOnce) {
    const QImage boxes =
        picture({".........", ".#######.", ".#..#..#.", ".#..#..#.", ".#######.", "........."});
    // The two rooms of SharedWall are 2 x 2 white pixels each; the outer white touches the edge
    // and is not listed.
    EXPECT_EQ(closedRegionSizes(boxes), (std::vector<int>{4, 4}));
}

// A page with one stroke of the given width, upright or slanted.
QImage stroke(double width, bool slanted) {
    // y = 100.5 is the middle of pixel row 100, so an odd pen width covers whole rows and the
    // horizontal case has crisp edges.
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap));
    if (slanted)
        painter.drawLine(QPointF(30, 30), QPointF(170, 150));
    else
        painter.drawLine(QPointF(30, 100.5), QPointF(170, 100.5));
    painter.end();
    // Thresholding removes the antialiasing greys so the measure sees the stroke as pure ink.
    return thresholdToLineArt(image);
}

TEST(LineArt, ThinInkIsMeasuredAcrossTheStrokeWhateverItsSlant) {
    for (const bool slanted : {false, true}) {
        SCOPED_TRACE(slanted ? "slanted" : "upright");
        // With 4 as the limit a 3-pixel line must be mostly thin ink and 4 or 5-pixel lines almost
        // none, both upright and slanted, so the width has to be taken across the stroke and not
        // along a row.
        EXPECT_GT(thinInkShare(stroke(3, slanted), 4), 0.5) << "a 3-pixel line is thin";
        EXPECT_LT(thinInkShare(stroke(4, slanted), 4), 0.05);
        EXPECT_LT(thinInkShare(stroke(5, slanted), 4), 0.05);
    }
    // The 10 x 10 top-left corner holds no ink at all, and an empty page must give exactly 0.
    EXPECT_EQ(thinInkShare(stroke(0, false).copy(0, 0, 10, 10), 4), 0.0) << "no ink";
}

// Shapes with 6-pixel outlines on a white page, as the drawings have them.
using Shapes = std::function<void(QPainter&)>;
// Round caps and joins keep corners and line ends from leaving gaps or spikes that would change
// region and width measures.
QImage page(QSize size, const Shapes& draw, double pen = 6) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(painter);
    painter.end();
    return thresholdToLineArt(image);
}

// A box whose inside is `width` x `length` white pixels.
void box(QPainter& p, int x, int y, int width, int length) {
    // The rectangle's path sits 3 pixels outside the wanted inside, so a 6-pixel pen centred on it
    // leaves exactly width x length white; for box(p, 20, 20, 6, 150) the path runs x 17..29 and
    // the pen covers 14..20 and 26..32, leaving 20..26.
    p.drawRect(QRectF(x - 3, y - 3, width + 6, length + 6));
}

struct SliverCase {
    const char* name;
    Shapes draw;
    int slivers;
};

class Slivers : public ::testing::TestWithParam<SliverCase> {};

TEST_P(Slivers, FlagsRegionsNarrowAlongMostOfTheirLength) {
    const QImage image = page(QSize(240, 240), GetParam().draw);
    // Only the number of reported regions is checked here, using the library's own thresholds.
    const std::vector<int> sizes = sliverSizes(image, SmallRegion, SliverWidth, SliverNarrowShare);
    EXPECT_EQ(static_cast<int>(sizes.size()), GetParam().slivers);
}

TEST(LineArt, ASliverIsMeasuredWhole) {
    // 6 x 150 white pixels inside the box; the open page around it is none.
    const QImage image = page(QSize(100, 200), [](QPainter& p) { box(p, 20, 20, 6, 150); });
    // 6 x 150 = 900 white pixels: a minimum of 150 reports it, 901 is more than its whole area;
    // the 6-pixel width is under the 11 given as the width limit.
    EXPECT_EQ(sliverSizes(image, 150, 11, 0.5), std::vector<int>{900});
    EXPECT_EQ(sliverSizes(image, 901, 11, 0.5), std::vector<int>{}) << "under the minimum area";
}

// Corridor10 must be flagged and Corridor11 not, pinning the width limit between those inside
// widths; ShortCorridor has only 6 x 20 = 120 white pixels.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, Slivers,
    ::testing::Values(
        // The gap between two parallel lines, closed at its ends.
        SliverCase{"Corridor6", [](QPainter& p) { box(p, 20, 20, 6, 150); }, 1},
        // Just under and just over the width a disc must have.
        SliverCase{"Corridor10", [](QPainter& p) { box(p, 20, 20, 10, 150); }, 1},
        SliverCase{"Corridor11", [](QPainter& p) { box(p, 20, 20, 11, 150); }, 0},
        SliverCase{"Square30", [](QPainter& p) { box(p, 20, 20, 30, 30); }, 0},
        // Under the small-region size it is the small-region rule's business.
        SliverCase{"ShortCorridor", [](QPainter& p) { box(p, 20, 20, 6, 20); }, 0},
        SliverCase{"SquareWithThinTail",
                   [](QPainter& p) {
                       // The tail's path is 12 high, leaving about 6 white pixels inside, as
                       // narrow as Corridor6, but the roughly 54 x 54 square holds most of the
                       // region's area, so it is not narrow along most of its length.
                       p.drawPolygon(QPolygonF({{20, 20},
                                                {80, 20},
                                                {80, 44},
                                                {180, 44},
                                                {180, 56},
                                                {80, 56},
                                                {80, 80},
                                                {20, 80}}));
                   },
                   0},
        SliverCase{"TwoRoomsAndANeck",
                   [](QPainter& p) {
                       // Two 50 x 50 rooms joined by a 50-long neck whose path is 12 high; the
                       // rooms outweigh the neck.
                       p.drawPolygon(QPolygonF({{20, 20},
                                                {70, 20},
                                                {70, 42},
                                                {120, 42},
                                                {120, 20},
                                                {170, 20},
                                                {170, 70},
                                                {120, 70},
                                                {120, 54},
                                                {70, 54},
                                                {70, 70},
                                                {20, 70}}));
                   },
                   0},
        // One roomy spot does not make a long corridor fillable.
        SliverCase{"CorridorWithOneBulge",
                   [](QPainter& p) {
                       // A path 200 long and 14 high leaves about 8 white pixels across, with one
                       // 26 x 26 bulge hanging below between x 30 and 56; most of the length is
                       // still narrow.
                       p.drawPolygon(QPolygonF({{20, 20},
                                                {220, 20},
                                                {220, 34},
                                                {56, 34},
                                                {56, 60},
                                                {30, 60},
                                                {30, 34},
                                                {20, 34}}));
                   },
                   1},
        // A moon: the thin crescent between two touching circles is one,
        // the disc inside is none.
        SliverCase{"Crescent",
                   [](QPainter& p) {
                       // The circles touch at x = 160 (100 + 60 = 106 + 54); on the left their
                       // paths are 12 apart, leaving about 6 white pixels after the pen, and the
                       // crescent tapers to nothing on the right.
                       p.drawEllipse(QPointF(100, 100), 60, 60);
                       p.drawEllipse(QPointF(106, 100), 54, 54);
                   },
                   1}),
    [](const ::testing::TestParamInfo<SliverCase>& param) {
        return std::string(param.param.name);
    });

// Boxes, rings and a slanted bar, all drawn with one pen.
void outlines(QPainter& p) {
    // Each shape takes the painter's current pen, so page() decides the width of all of them.
    box(p, 20, 20, 60, 40);
    p.drawEllipse(QPointF(150, 60), 40, 30);
    p.drawLine(QPointF(30, 120), QPointF(200, 200));
    p.drawEllipse(QPointF(80, 180), 30, 30);
}

TEST(LineArt, OutlineWidthIsTheWidthMostOfTheInkReaches) {
    for (const int pen : {4, 5, 6, 8}) {
        SCOPED_TRACE(pen);
        const QImage image = page(QSize(240, 240), outlines, pen);
        // For every pen the width held by the outline share must be the pen itself, and the thin
        // share may lose at most one pixel to curves and caps.
        EXPECT_EQ(strokeWidthHeld(image, OutlineInkShare), pen);
        // All but 1 % of the ink: curves and tips may cost a pixel.
        EXPECT_GE(strokeWidthHeld(image, ThinInkShare), pen - 1);
        EXPECT_LE(strokeWidthHeld(image, ThinInkShare), pen);
    }
    // A few fine details among bold outlines: the thinnest stroke drops,
    // the outline width does not.
    const QImage detailed = page(QSize(240, 240), [](QPainter& p) {
        outlines(p);
        // A short 3-pixel line adds little ink next to the outlines, enough to lower the thinnest
        // stroke but not the outline width.
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(QPointF(100, 100), QPointF(130, 100));
    });
    EXPECT_EQ(strokeWidthHeld(detailed, OutlineInkShare), 6);
    EXPECT_LT(strokeWidthHeld(detailed, ThinInkShare), MinDetail);
}

TEST(LineArt, PageProblemsNameSliversAndOutlinesTooThinForTheTier) {
    // Draws the outlines at the given pen plus optional extra shapes, measures the page, and joins
    // every problem text with ';' so tests can look for substrings; the report is returned
    // alongside.
    const auto problems = [](int pen, const char* tier, const Shapes& extra = {}) {
        const QImage image = page(
            QSize(240, 240),
            [&](QPainter& p) {
                outlines(p);
                if (extra)
                    extra(p);
            },
            pen);
        const PageMeasures report = measurePage(image);
        const QString all = pageProblems(report, *tierNamed(QLatin1String(tier)), false).join(';');
        return std::make_pair(all, report);
    };
    // Easy asks for outlines of 6, so a 5-pixel pen is named; medium asks for 5, so 5 passes there
    // and 4 fails.
    const auto [easyFive, easyFiveReport] = problems(5, "easy");
    EXPECT_TRUE(easyFive.contains(QLatin1String("outlines thinner than 6")))
        << easyFive.toStdString();
    EXPECT_EQ(easyFiveReport.outline, 5);
    const auto [mediumFive, mediumFiveReport] = problems(5, "medium");
    EXPECT_FALSE(mediumFive.contains(QLatin1String("outlines"))) << mediumFive.toStdString();
    const auto [mediumFour, mediumFourReport] = problems(4, "medium");
    EXPECT_TRUE(mediumFour.contains(QLatin1String("outlines thinner than 5")))
        << mediumFour.toStdString();
    EXPECT_EQ(mediumFourReport.slivers, 0);
    EXPECT_FALSE(mediumFour.contains(QLatin1String("sliver")));
    const auto [withGap, withGapReport] =
        problems(6, "easy", [](QPainter& p) { box(p, 200, 20, 6, 60); });
    EXPECT_EQ(withGapReport.slivers, 1);
    EXPECT_TRUE(withGap.contains(QLatin1String("1 slivers"))) << withGap.toStdString();
    EXPECT_FALSE(withGap.contains(QLatin1String("outlines"))) << withGap.toStdString();
}

TEST(LineArt, ThresholdLeavesOnlyBlackAndWhiteSplitAtMidGrey) {
    QImage grey(6, 1, QImage::Format_RGB32);
    // 127 grey goes black and 128 white; colours are judged by a grey value, not one channel: red
    // (200, 30, 30) has red above 128 yet goes black, pale yellow goes white.
    const QRgb inputs[] = {qRgb(0, 0, 0),       qRgb(127, 127, 127), qRgb(128, 128, 128),
                           qRgb(255, 255, 255), qRgb(200, 30, 30),   qRgb(250, 250, 120)};
    for (int x = 0; x < 6; ++x)
        grey.setPixel(x, 0, inputs[x]);
    const QImage result = thresholdToLineArt(grey);
    const QRgb expected[] = {0, 0, 0xFFFFFF, 0xFFFFFF, 0, 0xFFFFFF};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(result.pixel(x, 0) & 0xFFFFFFu, expected[x]) << "pixel " << x;
    EXPECT_TRUE(isPureBlackAndWhite(result));
    EXPECT_FALSE(isPureBlackAndWhite(grey));
}

TEST(LineArt, WhiteBorderRejectsInkInTheMargin) {
    // In this 6 x 5 picture a margin of 2 leaves only columns 2-3 of row 2 free for ink, which is
    // exactly where the ink sits.
    EXPECT_TRUE(hasWhiteBorder(picture({"......", "......", "..##..", "......", "......"}), 2));
    EXPECT_FALSE(hasWhiteBorder(picture({"......", ".#....", "......", "......", "......"}), 2));
    EXPECT_FALSE(hasWhiteBorder(picture({"......", "......", "......", "......", ".....#"}), 1));
    // Ink on the margin's innermost column or row, on each side in turn.
    const std::pair<const char*, QStringList> onTheMargin[] = {
        {"left", {"......", "......", ".#....", "......", "......"}},
        {"right", {"......", "......", "....#.", "......", "......"}},
        {"top", {"......", "..#...", "......", "......", "......"}},
        {"bottom", {"......", "......", "......", "...#..", "......"}},
    };
    // With margin 2 the innermost margin lines are column 1, column 4, row 1 and row 3; ink on any
    // one of them must be refused.
    for (const auto& [side, rows] : onTheMargin)
        EXPECT_FALSE(hasWhiteBorder(picture(rows), 2)) << side;
}

// A drawing of two large boxes, two small ones and a slit two pixels wide
// (no part: no 3 x 3 square fits in it), and pages made of it.
TEST(PageStandard, DetailCountsTheDrawingsPartsThePageFilledAndTheMassesItMade) {
    // fillSmall blacks out the two 8 x 8 insides and fillLarge the second 60 x 60 one; runTogether
    // merges the two horizontal lines into one solid bar.
    const auto drawing = [](bool fillSmall, bool fillLarge, bool runTogether) {
        return page(QSize(300, 200), [&](QPainter& p) {
            box(p, 20, 20, 60, 60);
            box(p, 110, 20, 60, 60);
            box(p, 20, 120, 8, 8);
            box(p, 60, 120, 8, 8);
            box(p, 110, 120, 2, 40);
            // Two lines 4 pixels apart, or run together into one bar.
            p.drawLine(QLineF(200, 30, 280, 30));
            // Apart, the paths are 10 apart and the 6-pixel pen leaves a 4-pixel white strip, open
            // at both ends so it is not a part; together, y 36 plus the fill over y 27..43 leaves
            // no white between them.
            p.drawLine(QLineF(200, runTogether ? 36 : 40, 280, runTogether ? 36 : 40));
            p.setBrush(Qt::black);
            if (runTogether)
                p.fillRect(QRectF(200, 27, 80, 16), Qt::black);
            if (fillSmall) {
                p.fillRect(QRectF(20, 120, 8, 8), Qt::black);
                p.fillRect(QRectF(60, 120, 8, 8), Qt::black);
            }
            if (fillLarge)
                p.fillRect(QRectF(110, 20, 60, 60), Qt::black);
        });
    };
    const QImage original = drawing(false, false, false);
    // The four parts are the two large and two small boxes; the slit and the open strip between
    // the lines are not counted.
    const DetailMeasure same = measureDetail(original, original);
    EXPECT_EQ(same.parts, 4);
    EXPECT_EQ(same.filled, 0);
    EXPECT_EQ(detailKept(same), DetailKept::Kept);
    EXPECT_FALSE(detailProblem(same));

    // Of four parts one may be lost (5 %, rounded up), not two; they are
    // told, not refused: they are little of the parts' area.
    const DetailMeasure small = measureDetail(original, drawing(true, false, false));
    EXPECT_EQ(small.filled, 2);
    EXPECT_EQ(detailKept(small), DetailKept::Told);
    EXPECT_TRUE(detailProblem(small)->startsWith(QLatin1String("2 of the drawing's 4 parts")));

    // The filled large box is a big share of the parts' area, pushing lostShare past
    // MostlyLostShare.
    const DetailMeasure large = measureDetail(original, drawing(true, true, false));
    EXPECT_EQ(large.filled, 3);
    EXPECT_GT(large.lostShare, MostlyLostShare);
    EXPECT_EQ(detailKept(large), DetailKept::MostlyLost);

    // Lines run together are a mass the drawing did not have; a part
    // filled is not counted again as one.
    const DetailMeasure masses = measureDetail(original, drawing(false, false, true));
    EXPECT_EQ(masses.filled, 0);
    EXPECT_GT(masses.massShare, 0.0);
    // The large page's filled box must not be counted as a new mass as well.
    EXPECT_LT(large.massShare, 0.01);
}

TEST(PageStandard, APageIsInTheLowerTierWhereTwoMeet) {
    // Counts 12, 25 and 40 sit where two tiers meet and tierOf must pick the lower of the two.
    const std::pair<int, Tier> cases[] = {
        {0, Tier::Easy},    {5, Tier::Easy},      {12, Tier::Easy},
        {13, Tier::Medium}, {25, Tier::Medium},   {26, Tier::Rich},
        {40, Tier::Rich},   {41, Tier::Detailed}, {500, Tier::Detailed},
    };
    for (const auto& [regions, tier] : cases)
        EXPECT_EQ(tierOf(regions), tier) << regions << " regions";
}

TEST(PageStandard, ADrawnPageDeclaresATierItsRegionsFitAtBothEnds) {
    // A declared tier fits from its lower to its upper count inclusive: easy 6..12, medium 12..25,
    // rich up to 40, detailed from 41; so 12 fits both easy and medium.
    const struct {
        int regions;
        Tier tier;
        bool fits;
    } cases[] = {
        {5, Tier::Easy, false},     {6, Tier::Easy, true},     {12, Tier::Easy, true},
        {13, Tier::Easy, false},    {11, Tier::Medium, false}, {12, Tier::Medium, true},
        {25, Tier::Medium, true},   {26, Tier::Medium, false}, {24, Tier::Rich, false},
        {40, Tier::Rich, true},     {41, Tier::Rich, false},   {40, Tier::Detailed, false},
        {41, Tier::Detailed, true},
    };
    // An absent problem means the count fits the tier.
    for (const auto& c : cases)
        EXPECT_EQ(!tierProblem(c.regions, c.tier).has_value(), c.fits)
            << c.regions << " regions, " << tierName(c.tier).toStdString();
}

TEST(Wav, HeaderDescribes16BitMonoPcmAndSamplesAreScaled) {
    // Five samples of two bytes each give 10 data bytes after the 44-byte header; the RIFF size is
    // 36 plus the data size.
    const QByteArray wav = wavBytes({0.0, 1.0, -1.0, 0.5, 2.0}, 22050);
    ASSERT_EQ(wav.size(), 44 + 10);
    // WAV fields are little-endian, so each reader decodes the bytes at the given offset.
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    auto s16 = [&](int at) { return qFromLittleEndian<qint16>(wav.constData() + at); };
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(u32(4), 36u + 10u);
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);      // PCM
    EXPECT_EQ(u16(22), 1);      // mono
    EXPECT_EQ(u32(24), 22050u); // rate
    // Bytes per second are rate x 2 bytes per mono frame: 22050 x 2 = 44100.
    EXPECT_EQ(u32(28), 44100u); // bytes per second
    EXPECT_EQ(u16(32), 2);      // bytes per frame
    EXPECT_EQ(u16(34), 16);     // bits
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(u32(40), 10u);
    EXPECT_EQ(s16(44), 0);
    EXPECT_EQ(s16(46), 32767);
    // Scaling is symmetric, so -1.0 gives -32767 rather than -32768; 0.5 gives 16384, as 0.5 x
    // 32767 = 16383.5 rounds up.
    EXPECT_EQ(s16(48), -32767);
    EXPECT_EQ(s16(50), 16384);
    EXPECT_EQ(s16(52), 32767); // out of range is clipped, not wrapped
}

} // namespace
