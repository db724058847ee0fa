/*
 * Finds the enclosed white areas of a binary picture and edits its ink through them.
 * closedRegionsOf inverts the ink and labels the 4-connected white components. It keeps only those
 * whose bounding box stays clear of every picture edge, each with a mask the size of its box and
 * its pixel count. The other helpers map a region back onto the full picture by placing its mask
 * at the box's corner, so that picture must be the size of the one the region was found in.
 */
#include "regions.h"

#include <allheaders.h>
#include <cmath>

namespace binimus::pages {

namespace {

struct BoxaDeleter {
    void operator()(Boxa* boxa) const { boxaDestroy(&boxa); }
};
struct PixaDeleter {
    void operator()(Pixa* pixa) const { pixaDestroy(&pixa); }
};

} // namespace

int countInk(Pix* pix) {
    l_int32 count = 0;
    pixCountPixels(pix, &count, nullptr);
    return count;
}

std::vector<ClosedRegion> closedRegionsOf(Pix* ink) {
    std::vector<ClosedRegion> regions;
    PixPtr white(pixInvert(nullptr, ink));
    Pixa* pixaRaw = nullptr;
    // pixConnComp fills pixaRaw with one cropped mask per component, in the same order as the
    // boxes, so index i pairs a box with its mask.
    const std::unique_ptr<Boxa, BoxaDeleter> boxa(pixConnComp(white.get(), &pixaRaw, 4));
    const std::unique_ptr<Pixa, PixaDeleter> pixa(pixaRaw);
    const int w = pixGetWidth(ink), h = pixGetHeight(ink);
    const int n = boxa ? boxaGetCount(boxa.get()) : 0;
    for (int i = 0; i < n; ++i) {
        l_int32 x = 0, y = 0, bw = 0, bh = 0;
        boxaGetBoxGeometry(boxa.get(), i, &x, &y, &bw, &bh);
        // A box that touches any edge means the white reaches the border: on a 100-pixel-wide
        // picture, x 90 and width 10 give 100, so that region is skipped.
        if (x == 0 || y == 0 || x + bw == w || y + bh == h)
            continue;
        PixPtr mask(pixaGetPix(pixa.get(), i, L_CLONE));
        const int area = countInk(mask.get());
        regions.push_back({QRect(x, y, bw, bh), std::move(mask), area});
    }
    return regions;
}

std::vector<bool> sliverFlags(Pix* ink, const std::vector<ClosedRegion>& regions, int minArea,
                              int width, double narrowShare) {
    // An opening of the white by a disc `width` pixels across: the area the
    // disc reaches. A disc holds no ink, so it lies in one region.
    const SelPtr disc = centredSel((width - 1) / 2, [](int dx, int dy, int reach) {
        return dx * dx + dy * dy <= reach * reach;
    });
    const PixPtr white(pixInvert(nullptr, ink));
    const PixPtr wide(pixOpenGeneralized(nullptr, white.get(), disc.get()));
    std::vector<bool> flags;
    for (const ClosedRegion& region : regions) {
        if (region.area < minArea) {
            flags.push_back(false);
            continue;
        }
        const int wideArea = pixelsOnWithin(wide.get(), region);
        // Example: an area of 200, 50 pixels of it reachable by the disc and a narrowShare of 0.5
        // give 150 > 100, so the region is flagged.
        flags.push_back(region.area - wideArea > narrowShare * region.area);
    }
    return flags;
}

int pixelsOnWithin(Pix* pix, const ClosedRegion& region) {
    Box* box = boxCreate(region.box.x(), region.box.y(), region.box.width(), region.box.height());
    const PixPtr inside(pixClipRectangle(pix, box, nullptr));
    boxDestroy(&box);
    // Anding with the mask drops the pixels in the box that belong to other regions or to ink.
    pixAnd(inside.get(), inside.get(), region.mask.get());
    return countInk(inside.get());
}

void fillWithInk(Pix* ink, const ClosedRegion& region) {
    pixRasterop(ink, region.box.x(), region.box.y(), region.box.width(), region.box.height(),
                PIX_SRC | PIX_DST, region.mask.get(), 0, 0);
}

void clearOfInk(Pix* ink, const ClosedRegion& region) {
    pixRasterop(ink, region.box.x(), region.box.y(), region.box.width(), region.box.height(),
                PIX_NOT(PIX_SRC) & PIX_DST, region.mask.get(), 0, 0);
}

} // namespace binimus::pages
