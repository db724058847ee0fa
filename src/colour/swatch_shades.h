#pragma once

#include "colour.h"

#include <array>

namespace binimus::colour {

// The sixteen swatch colours for a current colour: the colour itself, seven
// lighter shades (+8 per step, at most 255) and eight darker ones (-8 per
// step from -64, at least 0), each component on its own.
std::array<Colour, 16> swatchShades(int red, int green, int blue);

} // namespace binimus::colour
