#pragma once

#include <QRectF>

namespace binimus::background {

// A block of the window's background tiles: columns firstColumn..lastColumn
// and rows firstRow..lastRow; empty when a last is below its first.
struct TileBlock {
    long firstColumn = 0;
    long lastColumn = -1;
    long firstRow = 0;
    long lastRow = -1;
    long columns() const { return lastColumn < firstColumn ? 0 : lastColumn - firstColumn + 1; }
    long rows() const { return lastRow < firstRow ? 0 : lastRow - firstRow + 1; }
    long count() const { return columns() * rows(); }
};

// The background is tiled from the top-left corner, row by row: tiles of
// tileWidth x tileHeight twips at x = 0, tileWidth, ... while x <= innerWidth
// and y = 0, tileHeight, ... while y <= innerHeight, so a tile that starts
// exactly on the right or bottom edge belongs to it. Returns the tiles of that
// tiling that meet area (twips): a repaint draws those and no others.
TileBlock tilesMeeting(const QRectF& area, long innerWidth, long innerHeight, long tileWidth,
                       long tileHeight);

} // namespace binimus::background
