/*
 * Tests the drawing program's pure rules: which tool icons show, how a zoom step sizes the view,
 * how the brush width cycles and how a colour is packed. It also tests the PackedImage store and
 * the UndoRing. PackedImage must give back every pixel exactly, must copy its source and must hold
 * much less for line art. UndoRing slots are tied to an owner and walk round in a ring of four.
 */
#include "packed_image.h"
#include "tool_rules.h"
#include "undo_ring.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace binimus::canvas {
namespace {

// A '-' means toolIconVisibility returned nothing for that icon. With the small layout, icons 3 to
// 5 are left as they are. Zoom clicks show every icon, and a drawing tool hides only its own icon.
TEST(ToolRules, IconVisibilityByToolAndMode) {
    // Row: clicked tool, last index; columns: icons 0..5 (1 shown, 0 hidden,
    // - left alone).
    const struct {
        int clicked;
        bool small;
        const char* icons;
    } cases[] = {
        {PaintBucket, false, "011111"}, {Pencil, false, "101111"},  {StraightLine, false, "110111"},
        {Pan, false, "111011"},         {ZoomOut, false, "111111"}, {ZoomIn, false, "111111"},
        {PaintBucket, true, "011---"},  {Pencil, true, "101---"},   {StraightLine, true, "110---"},
    };
    for (const auto& c : cases) {
        std::string got;
        for (int icon = 0; icon < ToolCount; ++icon) {
            const auto v = toolIconVisibility(c.clicked, icon, lastToolIndex(c.small));
            got += v ? (*v ? '1' : '0') : '-';
        }
        EXPECT_EQ(got, c.icons) << "tool " << c.clicked << (c.small ? " small" : "");
    }
    EXPECT_FALSE(brushBoxShown(PaintBucket));
    EXPECT_TRUE(brushBoxShown(Pencil));
    EXPECT_TRUE(brushBoxShown(StraightLine));
    EXPECT_FALSE(brushBoxShown(Pan));
}

TEST(ToolRules, ZoomStepWorksTheWidthInSinglePrecisionAndRoundsTheHeight) {
    const struct {
        ZoomSize from;
        bool in;
        ZoomSize expected;
    } cases[] = {
        {{3855, 2415}, false, {3469.5, 2174}},       // 2173.5 goes to the even 2174
        {{3469.5, 2174}, false, {3122.55f, 1957}},   // 1956.6
        {{3855, 2415}, true, {4240.5, 2656}},        // 2656.5 goes to the even 2656
        {{1500, 1200}, true, {1650, 1320}},          // exact
        {{1500, 1200}, false, {1350, 1080}},         //
        {{3122.55f, 1957}, true, {3434.805f, 2153}}, // 2152.7
        {{0, 0}, false, {0, 0}},                     // nothing stays nothing
    };
    for (const auto& c : cases) {
        // The limit is set far above every row, so no row is capped.
        const ZoomSize got = zoomStep(c.from, c.in, {1e9, 1'000'000'000});
        EXPECT_FLOAT_EQ(static_cast<float>(got.width), static_cast<float>(c.expected.width))
            << c.from.width << (c.in ? " in" : " out");
        EXPECT_EQ(got.height, c.expected.height) << c.from.height << (c.in ? " in" : " out");
    }
}

// 2.4e8 x 1.1 is 2.64e8, which is over the largest view of 251658225, so the step is capped there.
// A height of 300 million grows to 330 million even though its tenfold does not fit in 32 bits.
TEST(ToolRules, ZoomStepStopsAtTheLargestViewWithoutOverflow) {
    const ZoomSize largest{251658225.0, 251658225};
    // One step past the largest view stays at it; a height whose tenfold is
    // past 32 bits still grows by a tenth.
    const ZoomSize capped = zoomStep({2.4e8, 240'000'000}, true, largest);
    EXPECT_DOUBLE_EQ(capped.width, largest.width);
    EXPECT_EQ(capped.height, largest.height);
    const ZoomSize wide = zoomStep({1000, 300'000'000}, true, {1e9, 2'000'000'000});
    EXPECT_EQ(wide.height, 330'000'000);
    ZoomSize size{3855, 2415};
    // 1.1 to the power 500 is far past any limit, so 500 zoom-ins must end at the cap and stay
    // there.
    for (int click = 0; click < 500; ++click)
        size = zoomStep(size, true, largest);
    EXPECT_DOUBLE_EQ(size.width, largest.width);
    EXPECT_EQ(size.height, largest.height);
    // And back down from there.
    const ZoomSize smaller = zoomStep(size, false, largest);
    EXPECT_LT(smaller.width, largest.width);
    EXPECT_EQ(smaller.height, 226492402); // 226492402.5 goes to the even
}

// Starting at 2, each click adds 2, giving 4, 6 and so on up to 40 over 19 clicks. The next click
// would give 42, so it wraps to 1. From there the widths run 3, 5 and so on to 39, and 41 wraps to
// 1 again. That makes exactly two wraps in 41 clicks.
TEST(ToolRules, BrushWidthsClimbByTwoThenWrapToOddWidths) {
    std::uint8_t width = 2;
    std::vector<int> widths;
    std::vector<bool> wraps;
    for (int click = 0; click < 41; ++click) {
        const BrushStep step = nextBrushWidth(width);
        width = step.width;
        widths.push_back(width);
        wraps.push_back(step.wrapped);
    }
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(widths[static_cast<size_t>(i)], 4 + 2 * i);
    EXPECT_EQ(widths[19], 1); // the 20th click wraps
    EXPECT_TRUE(wraps[19]);
    for (int i = 20; i < 39; ++i)
        EXPECT_EQ(widths[static_cast<size_t>(i)], 3 + 2 * (i - 20));
    EXPECT_EQ(widths[38], 39);
    EXPECT_EQ(widths[39], 1); // 41 is over 40
    EXPECT_TRUE(wraps[39]);
    EXPECT_EQ(std::count(wraps.begin(), wraps.end(), true), 2);
}

// Red lands in the lowest byte, since 255, 0, 0 gives 0x0000FF. Halves go to even: 10.5 gives 10,
// 127.5 gives 128, 11.5 gives 12 and 128.5 gives 128. Values above 255 are clamped to 255.
TEST(ToolRules, PaintColourRoundsFractionsHalvesToEven) {
    EXPECT_EQ(paintColour(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(paintColour(10.5, 127.5, 3), packColour(10, 128, 3));
    EXPECT_EQ(paintColour(11.5, 128.5, 3), packColour(12, 128, 3));
    EXPECT_EQ(paintColour(300, 0.4, 256), packColour(255, 0, 255)); // above 255 counts as 255
}

// White, with black lines at a third of the width, at half the height and along every 37th
// diagonal. The lower right area is filled green except where it is black. The long runs of one
// colour are what let the store compress the image.
QImage lineArt(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x == w / 3 || y == h / 2 || (x - y) % 37 == 0)
                image.setPixel(x, y, qRgb(0, 0, 0));
    for (int y = h / 2 + 1; y < h; ++y)
        for (int x = w / 3 + 1; x < w; ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                image.setPixel(x, y, qRgb(12, 200, 90));
    return image;
}

// Line art must take under a quarter of its raw bytes. Noise from a fixed seed gives the same
// pixels on every run; it must still come back exact and take no more than its raw size.
TEST(PackedImage, GivesBackEveryPixelAndKeepsFarLessForLineArt) {
    const QImage art = lineArt(301, 203);
    const PackedImage packed(art);
    EXPECT_EQ(packed.unpack(), art);
    EXPECT_LT(packed.bytesHeld(), static_cast<size_t>(art.sizeInBytes()) / 4);

    QImage noise(64, 48, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFF));
    const PackedImage packedNoise(noise);
    EXPECT_EQ(packedNoise.unpack(), noise);
    EXPECT_LE(packedNoise.bytesHeld(), static_cast<size_t>(noise.sizeInBytes()));

    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::red);
    EXPECT_EQ(PackedImage(one).unpack(), one);
    EXPECT_TRUE(PackedImage(QImage()).isNull());
}

// The packed copy keeps the pixels it had when it was made, even after the source image is painted
// over.
TEST(PackedImage, IsAStillCopy) {
    QImage image = lineArt(40, 30);
    const QImage before = image.copy();
    const PackedImage packed(image);
    image.fill(Qt::blue);
    EXPECT_EQ(packed.unpack(), before);
}

// restore takes a slot and an owner. It returns nothing for a slot never saved, or for one saved
// by another owner. The slot helpers wrap around four slots, so after 3 comes 0 and before 0 comes
// 3.
TEST(UndoRing, RestoresOnlyFilledSlotsOfTheSameOwner) {
    UndoRing<int> ring;
    QImage page(8, 8, QImage::Format_RGB32);
    page.fill(Qt::yellow);
    EXPECT_FALSE(ring.restore(0, 1));
    ring.save(0, page, 1);
    ASSERT_TRUE(ring.restore(0, 1));
    EXPECT_EQ(*ring.restore(0, 1), page);
    EXPECT_FALSE(ring.restore(0, 2)); // another page's copy
    EXPECT_FALSE(ring.restore(3, 1));
    EXPECT_EQ(nextUndoSlot(3), 0);
    EXPECT_EQ(previousUndoSlot(0), 3);
    EXPECT_EQ(nextUndoSlot(1), 2);
    EXPECT_EQ(previousUndoSlot(2), 1);
}

} // namespace
} // namespace binimus::canvas
