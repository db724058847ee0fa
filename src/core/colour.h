#pragma once

#include <QRgb>
#include <cstdint>

namespace binimus {

// A colour of the book's logic: 0x00BBGGRR, red in the low byte. Qt's QRgb
// is 0xAARRGGBB; convert only through toQRgb / fromQRgb.
using Colour = std::uint32_t;

// What reading a pixel outside a picture answers: equal to no colour.
inline constexpr Colour InvalidColour = 0xFFFFFFFFu;

namespace colours {
inline constexpr Colour Black = 0x000000;
inline constexpr Colour White = 0xFFFFFF;
inline constexpr Colour Red = 0x0000FF;
inline constexpr Colour Green = 0x00FF00;
inline constexpr Colour Yellow = 0x00FFFF;
inline constexpr Colour Magenta = 0xFF00FF;
} // namespace colours

// Packs three components; a component above 255 counts as 255, below 0 as 0.
constexpr Colour packColour(int red, int green, int blue) {
    auto clamp = [](int c) { return static_cast<Colour>(c < 0 ? 0 : (c > 255 ? 255 : c)); };
    return clamp(red) | (clamp(green) << 8) | (clamp(blue) << 16);
}

constexpr int redOf(Colour c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

constexpr QRgb toQRgb(Colour c) {
    return 0xFF000000u | (static_cast<QRgb>(redOf(c)) << 16) |
           (static_cast<QRgb>(greenOf(c)) << 8) | static_cast<QRgb>(blueOf(c));
}

constexpr Colour fromQRgb(QRgb rgb) {
    return packColour(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                      static_cast<int>(rgb & 0xFF));
}

} // namespace binimus
