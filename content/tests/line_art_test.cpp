#include "book.h"

#include <QPainter>
#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace binimus::content;

namespace {

// '#' is black, anything else white.
QImage picture(const QStringList& rows) {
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
    EXPECT_EQ(countClosedRegions(picture(GetParam().rows)), GetParam().regions);
}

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
        RegionCase{"AllWhite", {"....", "....", "...."}, 0}),
    [](const ::testing::TestParamInfo<RegionCase>& param) {
        return std::string(param.param.name);
    });

TEST(LineArt, RegionSizesCountEachClosedAreaOnce) {
    const QImage boxes =
        picture({".........", ".#######.", ".#..#..#.", ".#..#..#.", ".#######.", "........."});
    EXPECT_EQ(closedRegionSizes(boxes), (std::vector<int>{4, 4}));
}

// A page with one stroke of the given width, upright or slanted.
QImage stroke(double width, bool slanted) {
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
    return thresholdToLineArt(image);
}

TEST(LineArt, ThinInkIsMeasuredAcrossTheStrokeWhateverItsSlant) {
    for (const bool slanted : {false, true}) {
        SCOPED_TRACE(slanted ? "slanted" : "upright");
        EXPECT_GT(thinInkShare(stroke(3, slanted), 4), 0.5) << "a 3-pixel line is thin";
        EXPECT_LT(thinInkShare(stroke(4, slanted), 4), 0.05);
        EXPECT_LT(thinInkShare(stroke(5, slanted), 4), 0.05);
    }
    EXPECT_EQ(thinInkShare(stroke(0, false).copy(0, 0, 10, 10), 4), 0.0) << "no ink";
}

TEST(LineArt, ThresholdLeavesOnlyBlackAndWhiteSplitAtMidGrey) {
    QImage grey(6, 1, QImage::Format_RGB32);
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
    EXPECT_TRUE(hasWhiteBorder(picture({"......", "......", "..##..", "......", "......"}), 2));
    EXPECT_FALSE(hasWhiteBorder(picture({"......", ".#....", "......", "......", "......"}), 2));
    EXPECT_FALSE(hasWhiteBorder(picture({"......", "......", "......", "......", ".....#"}), 1));
}

TEST(Wav, HeaderDescribes16BitMonoPcmAndSamplesAreScaled) {
    const QByteArray wav = wavBytes({0.0, 1.0, -1.0, 0.5, 2.0}, 22050);
    ASSERT_EQ(wav.size(), 44 + 10);
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    auto s16 = [&](int at) { return qFromLittleEndian<qint16>(wav.constData() + at); };
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(u32(4), 36u + 10u);
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);      // PCM
    EXPECT_EQ(u16(22), 1);      // mono
    EXPECT_EQ(u32(24), 22050u); // rate
    EXPECT_EQ(u32(28), 44100u); // bytes per second
    EXPECT_EQ(u16(32), 2);      // bytes per frame
    EXPECT_EQ(u16(34), 16);     // bits
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(u32(40), 10u);
    EXPECT_EQ(s16(44), 0);
    EXPECT_EQ(s16(46), 32767);
    EXPECT_EQ(s16(48), -32767);
    EXPECT_EQ(s16(50), 16384);
    EXPECT_EQ(s16(52), 32767); // out of range is clipped, not wrapped
}

} // namespace
