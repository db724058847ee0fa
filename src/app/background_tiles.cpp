#include "background_tiles.h"

#include <algorithm>
#include <cmath>

namespace binimus::background {

namespace {

// The tiles along one axis that meet [from, to): the first is the one that
// holds from, the last the one before to, and none beyond the edge rule.
void tilesAlong(double from, double to, long inner, long tile, long& first, long& last) {
    first = 0;
    last = -1;
    if (tile <= 0 || inner < 0 || to <= from)
        return;
    first = std::max(0L, static_cast<long>(std::floor(from / static_cast<double>(tile))));
    const long lastByArea = static_cast<long>(std::ceil(to / static_cast<double>(tile))) - 1;
    last = std::min(inner / tile, lastByArea);
}

} // namespace

TileBlock tilesMeeting(const QRectF& area, long innerWidth, long innerHeight, long tileWidth,
                       long tileHeight) {
    TileBlock block;
    tilesAlong(area.left(), area.right(), innerWidth, tileWidth, block.firstColumn,
               block.lastColumn);
    tilesAlong(area.top(), area.bottom(), innerHeight, tileHeight, block.firstRow, block.lastRow);
    if (block.columns() == 0 || block.rows() == 0)
        return TileBlock{};
    return block;
}

} // namespace binimus::background
