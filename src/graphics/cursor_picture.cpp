/*
 * Builds the image and mask layers of a pointer from an optional picture. MakeCursorPicture
 * settles the size, then makes either a blank pair or calls DrawPictureLayers, which scales the
 * source through stretchPicture and clears one key colour out of it. The key may first pass
 * through translateColour, which turns a system-colour reference into the application palette's
 * active colour. When a layer cannot be allocated, the result is no picture rather than a
 * half-made one.
 */
#include "cursor_picture.h"

#include "stretch.h"

#include <QGuiApplication>
#include <QPalette>

namespace binimus::graphics {

namespace {

constexpr uint MaskOpaque = 0;
constexpr uint MaskTransparent = 1;

QImage newMask(QSize size, uint fill) {
    QImage mask(size, QImage::Format_Mono);
    if (mask.isNull())
        return mask;
    // Index 0 is black and index 1 is white, so the fill values 0 and 1 select those entries. A
    // null image from a failed allocation is returned as it is, for the caller to detect.
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mask.fill(fill);
    return mask;
}

// Black everywhere, because under a transparent mask bit the XOR with black leaves the screen
// untouched.
QImage newImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    if (!image.isNull())
        image.fill(Qt::black);
    return image;
}

// The elements of the window look whose colours a system-colour reference
// can name (the index is the reference's low byte).
std::optional<QPalette::ColorRole> systemColourRole(unsigned index) {
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 8: // window text
        return QPalette::Text;
    case 13: // selection
        return QPalette::Highlight;
    case 14: // selected text
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Button;
    case 16: // button shadow
        return QPalette::Dark;
    case 18: // button text
        return QPalette::ButtonText;
    case 20: // button highlight
        return QPalette::Light;
    case 21: // dark shadow
        return QPalette::Shadow;
    case 22: // light edge
        return QPalette::Midlight;
    case 23: // tool-tip text
        return QPalette::ToolTipText;
    case 24: // tool-tip background
        return QPalette::ToolTipBase;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<Colour> translateColour(Colour colour) {
    // The high byte says what the value is: 0x00 is a plain colour and 0x80 is a system-colour
    // reference. Any other high byte names no colour.
    switch (colour >> 24) {
    case 0x00:
        return colour;
    case 0x80: {
        const auto role = systemColourRole(colour & 0xFFu);
        if (!role)
            return std::nullopt;
        // This is read from the active palette at call time, so the same reference can give a
        // different colour after the palette changes.
        return fromQRgb(QGuiApplication::palette().color(QPalette::Active, *role).rgb());
    }
    default:
        return std::nullopt;
    }
}

CursorLayers DrawBlankLayers(QSize size) {
    return {newImage(size), newMask(size, MaskTransparent)};
}

CursorLayers DrawPictureLayers(const QImage& source, QSize size, Colour transparent,
                               int stretchMode) {
    CursorLayers layers{stretchPicture(source, size, stretchMode), newMask(size, MaskOpaque)};
    // The mask starts all 0, which is opaque, so without a usable key every scaled pixel shows.
    if (layers.image.isNull() || layers.mask.isNull() || transparent == NoTransparentColour)
        return layers;
    // A value that names no colour matches no pixel.
    const std::optional<Colour> key = translateColour(transparent);
    if (!key)
        return layers;
    const QRgb keyPixel = toQRgb(*key);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(layers.image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Comparison is exact against the scaled pixels, so a colour one step away from the
            // key stays opaque.
            if (row[x] == keyPixel) {
                layers.mask.setPixel(x, y, MaskTransparent);
                // Black under a 1 bit makes (screen AND 1) XOR 0 equal to the screen.
                row[x] = qRgb(0, 0, 0);
            }
        }
    }
    return layers;
}

std::optional<CursorPicture> MakeCursorPicture(const QImage* source, std::int32_t width,
                                               std::int32_t height, std::int32_t stretchMode,
                                               std::int16_t isIcon, Colour transparent) {
    // Only 0 means the default. A negative width or height is refused below rather than turned
    // into 32.
    const QSize size(width == 0 ? DefaultCursorSize : width,
                     height == 0 ? DefaultCursorSize : height);
    if (size.width() < 0 || size.height() < 0)
        return std::nullopt;
    CursorLayers layers =
        source == nullptr || source->isNull()
            ? DrawBlankLayers(size)
            : DrawPictureLayers(*source, size, transparent, static_cast<std::uint8_t>(stretchMode));
    if (layers.image.isNull() || layers.mask.isNull())
        return std::nullopt;
    CursorPicture picture;
    picture.layers = std::move(layers);
    picture.isIcon = isIcon != 0;
    // An icon's hot spot is its centre rounded down: 32x32 gives (16, 16) and 5x3 gives (2, 1).
    picture.hotSpot = picture.isIcon ? QPoint(size.width() / 2, size.height() / 2) : QPoint(0, 0);
    return picture;
}

} // namespace binimus::graphics
