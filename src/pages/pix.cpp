/*
 * Bridges Qt images and Leptonica pictures and frees Leptonica objects. The deleters release
 * pictures, structuring elements and boxes through the library's destroy calls for the pointer
 * types built on them. inkPix turns any non-white pixel into a set bit, pageFromInk turns bits
 * back into black on white, and greyPix and greyFromPix copy 8-bit levels both ways.
 * inkInStrokesAtLeast keeps ink that an all-ink square or diamond of a width covers, and
 * croppedToInk trims blank edges while keeping the offset.
 */
#include "pix.h"

#include <allheaders.h>
#include <cstdlib>

namespace binimus::pages {

void PixDeleter::operator()(Pix* pix) const {
    // Destroy takes the pointer's address and nulls only this local copy.
    pixDestroy(&pix);
}

void SelDeleter::operator()(Sel* sel) const {
    selDestroy(&sel);
}

void BoxDeleter::operator()(Box* box) const {
    boxDestroy(&box);
}

std::optional<InkCrop> croppedToInk(Pix* ink) {
    Pix* clipped = nullptr;
    Box* box = nullptr;
    // A blank picture yields no clipped picture, which gives nullopt. Both outputs are handed to
    // owners before that return, so neither leaks.
    const bool found = ink && pixClipToForeground(ink, &clipped, &box) == 0 && clipped;
    const BoxPtr owned(box);
    PixPtr cropped(clipped);
    if (!found)
        return std::nullopt;
    l_int32 x = 0, y = 0;
    // The offset is the crop's top-left corner within the ink; width and height are not needed.
    boxGetGeometry(owned.get(), &x, &y, nullptr, nullptr);
    return InkCrop{std::move(cropped), QPoint(x, y)};
}

// The origin is the centre, so the opening stays in place; reach 2 gives a 5 x 5 element whose
// hits `within` chooses.
SelPtr centredSel(int reach, bool (*within)(int dx, int dy, int reach)) {
    const int side = 2 * reach + 1;
    SelPtr sel(selCreate(side, side, nullptr));
    selSetOrigin(sel.get(), reach, reach);
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (within(dx, dy, reach))
                selSetElement(sel.get(), dy + reach, dx + reach, SEL_HIT);
    return sel;
}

PixPtr inkInStrokesAtLeast(Pix* ink, int width) {
    // Every ink pixel lies in a stroke at least one pixel wide.
    if (width <= 1)
        return PixPtr(pixCopy(nullptr, ink));
    // Padded with blank, wider than the shapes, so the edge is not ink.
    const int padding = width + 2;
    // The border is set to 0, which is no ink.
    const PixPtr padded(pixAddBorder(ink, padding, 0));
    const PixPtr square(pixOpenBrick(nullptr, padded.get(), width, width));
    // A square turned 45 degrees, so diagonal strokes count. Width 6 gives reach 3, which is 7
    // pixels across.
    const SelPtr diamond = centredSel(
        width / 2, [](int dx, int dy, int reach) { return std::abs(dx) + std::abs(dy) <= reach; });
    const PixPtr turned(pixOpenGeneralized(nullptr, padded.get(), diamond.get()));
    // Ink that either shape covers is kept.
    const PixPtr kept(pixOr(nullptr, square.get(), turned.get()));
    return PixPtr(pixRemoveBorder(kept.get(), padding));
}

// Only RGB is tested: anything other than 255, 255, 255 is ink. A failed allocation returns a null
// picture.
PixPtr inkPix(const QImage& page) {
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    PixPtr pix(pixCreate(rgb.width(), rgb.height(), 1));
    if (!pix)
        return pix;
    l_uint32* data = pixGetData(pix.get());
    const int wpl = pixGetWpl(pix.get());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        l_uint32* line = data + static_cast<ptrdiff_t>(y) * wpl;
        for (int x = 0; x < rgb.width(); ++x)
            if ((in[x] & 0xFFFFFFu) != 0xFFFFFFu)
                SET_DATA_BIT(line, x);
    }
    return pix;
}

QImage pageFromInk(Pix* ink) {
    const int w = pixGetWidth(ink), h = pixGetHeight(ink);
    QImage page(w, h, QImage::Format_RGB32);
    const l_uint32* data = pixGetData(ink);
    const int wpl = pixGetWpl(ink);
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(page.scanLine(y));
        const l_uint32* line = data + static_cast<ptrdiff_t>(y) * wpl;
        for (int x = 0; x < w; ++x)
            out[x] = GET_DATA_BIT(line, x) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return page;
}

PixPtr greyPix(const QImage& grey) {
    // Converted first, so any format gives one byte per pixel.
    const QImage source = grey.convertToFormat(QImage::Format_Grayscale8);
    PixPtr pix(pixCreate(source.width(), source.height(), 8));
    if (!pix)
        return pix;
    l_uint32* data = pixGetData(pix.get());
    const int wpl = pixGetWpl(pix.get());
    for (int y = 0; y < source.height(); ++y) {
        const uchar* in = source.constScanLine(y);
        l_uint32* line = data + static_cast<ptrdiff_t>(y) * wpl;
        for (int x = 0; x < source.width(); ++x)
            SET_DATA_BYTE(line, x, in[x]);
    }
    return pix;
}

QImage greyFromPix(Pix* grey) {
    const int w = pixGetWidth(grey), h = pixGetHeight(grey);
    QImage image(w, h, QImage::Format_Grayscale8);
    const l_uint32* data = pixGetData(grey);
    const int wpl = pixGetWpl(grey);
    for (int y = 0; y < h; ++y) {
        uchar* out = image.scanLine(y);
        const l_uint32* line = data + static_cast<ptrdiff_t>(y) * wpl;
        for (int x = 0; x < w; ++x)
            out[x] = static_cast<uchar>(GET_DATA_BYTE(line, x));
    }
    return image;
}

void silenceLeptonica() {
    // Turns off all of Leptonica's printed messages, warnings and errors alike.
    setMsgSeverity(L_SEVERITY_NONE);
}

} // namespace binimus::pages
