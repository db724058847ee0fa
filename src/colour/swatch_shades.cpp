/*
 * Builds the sixteen swatch shades of a colour by moving each component up or down in steps of
 * eight, held within 0 to 255.
 */
#include "swatch_shades.h"

namespace binimus::colour {

namespace {

int lighter(int component, int step) {
    return component + step > 255 ? 255 : component + step;
}
int darker(int component, int step) {
    return component >= step ? component - step : 0;
}

} // namespace

std::array<Colour, 16> swatchShades(int red, int green, int blue) {
    std::array<Colour, 16> shades{};
    shades[0] = packColour(red, green, blue);
    for (int i = 1; i <= 7; ++i)
        shades[i] = packColour(lighter(red, 8 * i), lighter(green, 8 * i), lighter(blue, 8 * i));
    // The darker steps start at 64: a red of 100 gives 36 at index 8 and 0 at index 15, where 100
    // minus 120 is held at 0.
    for (int i = 8; i <= 15; ++i)
        shades[i] = packColour(darker(red, 8 * i), darker(green, 8 * i), darker(blue, 8 * i));
    return shades;
}

} // namespace binimus::colour
