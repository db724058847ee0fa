#pragma once

#include "pix.h"

#include <QRect>
#include <vector>

// The closed regions of a page's ink, as the bucket sees them, for the
// measures and for the importer's repairs.
namespace binimus::pages {

// One white area (4-connected) that does not touch the picture's edge.
struct ClosedRegion {
    QRect box;
    PixPtr mask; // 1 on the region's pixels, the box's size
    int area = 0;
};

// In the order a top-to-bottom scan first meets them.
std::vector<ClosedRegion> closedRegionsOf(Pix* ink);

// For each region: more than `narrowShare` of its area lies where no disc
// `width` pixels across fits inside it; regions under `minArea` are never.
std::vector<bool> sliverFlags(Pix* ink, const std::vector<ClosedRegion>& regions, int minArea,
                              int width, double narrowShare);

// How many of the region's pixels are on in pix (a picture of the same size
// as the one the region was found in).
int pixelsOnWithin(Pix* pix, const ClosedRegion& region);

// Paints the region's pixels as ink.
void fillWithInk(Pix* ink, const ClosedRegion& region);

// Paints the region's pixels as paper.
void clearOfInk(Pix* ink, const ClosedRegion& region);

int countInk(Pix* pix);

} // namespace binimus::pages
