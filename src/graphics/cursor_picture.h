#pragma once

#include "colour.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <optional>

// Pointer pictures made from a picture: a cursor of a given size in which
// every pixel of one chosen colour lets the screen show through. Pure pixel
// work; the platform turns the layers into a mouse pointer.
namespace binimus::graphics {

// The two layers of a pointer, W x H each. The screen under the pointer is
// combined as (screen AND mask) XOR image, so a pointer shows its image where
// the mask bit is 0 and leaves the screen as it is where the bit is 1 and the
// image is black, as it is in every pair made here.
struct CursorLayers {
    QImage image; // Format_RGB32
    QImage mask;  // Format_Mono: 1 = transparent, 0 = opaque
    bool isTransparentAt(int x, int y) const { return mask.pixelIndex(x, y) == 1; }
};

struct CursorPicture {
    CursorLayers layers;
    bool isIcon = false; // an icon rather than a mouse pointer
    QPoint hotSpot;      // the pixel that points: (0, 0) for a mouse pointer
};

// The transparent colour that means none: every pixel is opaque.
inline constexpr Colour NoTransparentColour = 0xFFFFFFFFu;
// What a width or height of 0 stands for.
inline constexpr int DefaultCursorSize = 32;

// Mask all 1, image all black: a pointer that shows nothing.
CursorLayers DrawBlankLayers(QSize size);
// The source scaled to size by the stretch mode; with a transparent colour T
// the mask is 1 exactly where the scaled pixel equals T, and the image is
// black there and the scaled pixel elsewhere. Without one all is opaque.
CursorLayers DrawPictureLayers(const QImage& source, QSize size, Colour transparent,
                               int stretchMode);

// Makes a pointer from a bitmap (none, or a null image: a blank pointer). A
// width or height
// of 0 means 32; the stretch mode is taken as a byte; a nonzero isIcon makes
// an icon, whose hot spot is its centre, instead of a mouse pointer, whose hot
// spot is the top-left pixel. The transparent colour may be a plain colour, a
// reference to a system colour (translated to its present colour) or
// NoTransparentColour. Gives no picture when the layers cannot be made.
std::optional<CursorPicture> MakeCursorPicture(const QImage* source, std::int32_t width,
                                               std::int32_t height, std::int32_t stretchMode,
                                               std::int16_t isIcon, Colour transparent);

// A transparent colour as a plain colour: system-colour references (high
// byte 0x80) become the present colour of that element; plain colours stay.
// Empty when the value names no colour.
std::optional<Colour> translateColour(Colour colour);

} // namespace binimus::graphics
