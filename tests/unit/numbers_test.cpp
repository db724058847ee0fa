/*
 * Unit tests for small numeric helpers: half-to-even rounding, packing colours with red in the low
 * byte and converting them to and from Qt's QRgb, centring a canvas in a viewport, the sixteen
 * lighter and darker shades of a swatch, and recognising small-drawing names. Each test runs a
 * table of inputs against exact expected values. It streams the input into the failure message, so
 * a failing row can be found.
 */
#include "canvas_placement.h"
#include "colour.h"
#include "palette_size.h"
#include "rounding.h"
#include "swatch_shades.h"

#include <gtest/gtest.h>

namespace binimus {
namespace {

// Ties go to the even neighbour, so 0.5 and 2.5 drop to 0 and 2 while 1.5 rises to 2. The negative
// cases show the rule is symmetric about zero, and 2.49 and 2.51 confirm that non-ties round
// normally.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        long expected;
    } cases[] = {{0.5, 0},   {1.5, 2},     {2.5, 2},  {-0.5, 0},
                 {-1.5, -2}, {720.5, 720}, {2.49, 2}, {2.51, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
}

TEST(Colour, PacksRedInTheLowByteAndConvertsToQtAndBack) {
    EXPECT_EQ(packColour(255, 0, 0), 0x0000FFu);
    // Red 224's partner here is blue: 255 lands in bits 0 to 7, green 224 (0xE0) in bits 8 to 15
    // and blue 192 (0xC0) in bits 16 to 23, giving 0xC0E0FF.
    EXPECT_EQ(packColour(255, 224, 192), 0xC0E0FFu);
    EXPECT_EQ(packColour(300, -4, 256), 0xFF00FFu); // components clamp on their own
    // toQRgb reorders the bytes into Qt's layout, so the same packed value must equal qRgb(255,
    // 224, 192).
    EXPECT_EQ(toQRgb(0xC0E0FF), qRgb(255, 224, 192));
    EXPECT_EQ(fromQRgb(qRgb(1, 2, 3)), packColour(1, 2, 3));
    EXPECT_EQ(fromQRgb(qRgba(10, 20, 30, 0)), packColour(10, 20, 30)); // alpha dropped
}

// The offset is the difference rounded half-to-even, then halved with truncation toward zero. So
// 3135 - 2415 = 720 gives 360, 3136.5 - 2415 = 721.5 rounds to 722 and gives 361, and 1000 - 277 =
// 723 gives 361.
TEST(CanvasPlacement, RoundsTheDifferenceThenTruncatesTheHalf) {
    const struct {
        float viewport, canvas, expected;
    } cases[] = {
        {3135, 2415, 360},    {3135, 2414, 360},    // 721 truncates to 360
        {2414, 3135, -360},                         // toward zero, not -361
        {3135.5f, 2415, 360}, {3136.5f, 2415, 361}, // 720.5 -> 720, 721.5 -> 722
        {100, 100, 0},        {1000, 277, 361},     // 723 = 4 x 180 + 3: 361, not 362
    };
    for (const auto& c : cases)
        EXPECT_EQ(canvas::centredOffset(c.viewport, c.canvas), c.expected)
            << c.viewport << " - " << c.canvas;
}

// Entries 0 to 7 step each component up by 8 from the colour itself, clamped at 255. Entries 8 to
// 15 start 64 below it and step down by 8, clamped at 0. For red 255 the darker half runs 191,
// 183, down to 135.
TEST(SwatchShades, LighterAndDarkerStepsClampPerComponent) {
    struct Case {
        int r, g, b;
        std::array<Colour, 16> expected;
    };
    // Builds the 16-entry expected array of equal-component greys from the listed levels, in
    // order.
    auto greys = [](std::initializer_list<int> levels) {
        std::array<Colour, 16> shades{};
        size_t i = 0;
        for (int level : levels)
            shades[i++] = packColour(level, level, level);
        return shades;
    };
    const Case cases[] = {
        {255,
         0,
         0,
         {packColour(255, 0, 0), packColour(255, 8, 8), packColour(255, 16, 16),
          packColour(255, 24, 24), packColour(255, 32, 32), packColour(255, 40, 40),
          packColour(255, 48, 48), packColour(255, 56, 56), packColour(191, 0, 0),
          packColour(183, 0, 0), packColour(175, 0, 0), packColour(167, 0, 0),
          packColour(159, 0, 0), packColour(151, 0, 0), packColour(143, 0, 0),
          packColour(135, 0, 0)}},
        {255, 255, 255,
         greys({255, 255, 255, 255, 255, 255, 255, 255, 191, 183, 175, 167, 159, 151, 143, 135})},
        {0, 0, 0, greys({0, 8, 16, 24, 32, 40, 48, 56, 0, 0, 0, 0, 0, 0, 0, 0})},
        {64, 64, 64, greys({64, 72, 80, 88, 96, 104, 112, 120, 0, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colour::swatchShades(c.r, c.g, c.b), c.expected)
            << c.r << "," << c.g << "," << c.b;

    // Components clamp independently. In entry 1, 250 + 8 stops at 255 while 100 and 10 become 108
    // and 18. In entry 8, 10 - 64 stops at 0 while 250 and 100 drop to 186 and 36.
    const auto mixed = colour::swatchShades(250, 100, 10);
    EXPECT_EQ(mixed[1], packColour(255, 108, 18));
    EXPECT_EQ(mixed[8], packColour(186, 36, 0));
}

// The match is case-sensitive and needs the whole lower-case substring anywhere in the name. So
// capitalised forms, the shorter prefix peq and the empty name all give false.
TEST(PaletteSize, SmallDrawingNamesHoldLowerCasePeque) {
    const struct {
        const char* name;
        bool small;
    } cases[] = {{"pequeno", true}, {"gato_peque", true}, {"cuentos peque", true}, {"Peque", false},
                 {"PEQUE", false},  {"peq", false},       {"xp", false},           {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(colour::isSmallDrawingName(QString::fromUtf8(c.name)), c.small) << c.name;
}

} // namespace
} // namespace binimus
