#pragma once

#include "bit_plane_fill.h"
#include "fill/basics.h"
#include "fill/run_finding.h"

#include <concepts>

namespace binimus::canvas {
namespace {

// A region is what one fill may enter, and what it does to a run it
// enters. The span fill asks every region these, with y the row's index,
// `row` its pixels and x a column; a painted run must drop out of the
// region, so that the fill never meets it twice:
//   inside(y, row, x)         whether pixel x may be entered
//   runStart(y, row, x)       the first x of the run of inside pixels ending at x
//   runEnd(y, row, x, end)    the first x at or past x that is not inside (end at most)
//   next(y, row, x, end)      the first inside x at or past x (end if none)
//   previous(y, row, x, stop) the last inside x at or before x (stop or below if none)
//   paint(y, row, x1, x2)     paints the run x1..x2 - 1
template <class R>
concept FillRegion = requires(R& region, const R& seen, int y, Pixel* row, int x, int end) {
    { seen.inside(y, row, x) } -> std::same_as<bool>;
    { seen.runStart(y, row, x) } -> std::same_as<int>;
    { seen.runEnd(y, row, x, end) } -> std::same_as<int>;
    { seen.next(y, row, x, end) } -> std::same_as<int>;
    { seen.previous(y, row, x, end) } -> std::same_as<int>;
    region.paint(y, row, x, end);
};

// A region may also do more in one go; the span fill takes each where a
// region offers it.
// Finds and paints a run in one pass over its pixels (the claim).
template <class R>
concept PaintsWhileScanning = FillRegion<R> &&
    requires(R& region, int y, Pixel* row, int x, bool wider, int end, int& other) {
    { region.claimRun(y, row, x, wider, end, other) } -> std::same_as<int>;
    { region.claimRunLeftwards(y, row, x, wider, end, other) } -> std::same_as<int>;
};
// Walks a corridor x1..x2 from row y, dy at a time, painting each row whose
// run is exactly x1..x2; returns the first row that is not such a row.
template <class R>
concept WalksCorridors = FillRegion<R> && requires(R& region, const Rows& rows, int y) {
    { region.followRun(y, 1, 0, 0, rows) } -> std::same_as<int>;
};
// Is one colour (`target`) and paints whole rows from a bit plane, after
// `prepareForBits` has made ready what that needs.
template <class R>
concept GrowsOnBits = FillRegion<R> && requires(R& region, Pixel* row, const Bits* bits) {
    { region.target } -> std::convertible_to<Pixel>;
    region.prepareForBits();
    region.paintRowBits(0, row, bits, 1, 1);
};

// The pixels a surface fill may enter: exactly the target colour. A painted
// run must drop out of the region, so that the fill never meets it twice.
struct SameColour {
    Pixel target;
    bool inside(int, const Pixel* row, int x) const { return (row[x] & RgbMask) == target; }
    int runStart(int, const Pixel* row, int x) const { return startOfRun(row, x, target); }
    int runEnd(int, const Pixel* row, int x, int end) const {
        return endOfRun(row, x, end, target);
    }
    int next(int, const Pixel* row, int x, int end) const {
        return x >= end ? x : nextOfColour(row, x, end, target);
    }
    int previous(int, const Pixel* row, int x, int stop) const {
        return previousOfColour(row, x, stop, target);
    }
};

// A run found by scanning, then painted: the run through x (left of x too
// when asked); returns its end. For regions that cannot paint as they scan.
template <FillRegion Region>
BINIMUS_INLINE int scanThenPaint(Region& region, int y, Pixel* row, int x, bool scanLeft, int end,
                                 int& left) {
    left = scanLeft ? region.runStart(y, row, x) : x;
    const int right = region.runEnd(y, row, x, end);
    region.paint(y, row, left, right);
    return right;
}

// The same from the run's right: the run through x (right of x too when
// asked); returns its start.
template <FillRegion Region>
BINIMUS_INLINE int scanThenPaintLeftwards(Region& region, int y, Pixel* row, int x, bool scanRight,
                                          int end, int& right) {
    right = scanRight ? region.runEnd(y, row, x + 1, end) : x + 1;
    const int left = region.runStart(y, row, x);
    region.paint(y, row, left, right);
    return left;
}

// Finds the run through x (left of x too when asked), paints it, and
// returns its end. A region that can paint while it scans does both in one
// pass over the pixels.
template <FillRegion Region>
BINIMUS_INLINE int claimRun(Region& region, int y, Pixel* row, int x, bool scanLeft, int end,
                            int& left) {
    if constexpr (PaintsWhileScanning<Region>)
        return region.claimRun(y, row, x, scanLeft, end, left);
    else
        return scanThenPaint(region, y, row, x, scanLeft, end, left);
}

// The same, finding the run from its right: the run through x (right of x
// too when asked) is painted and its start returned.
template <FillRegion Region>
BINIMUS_INLINE int claimRunLeftwards(Region& region, int y, Pixel* row, int x, bool scanRight,
                                     int end, int& right) {
    if constexpr (PaintsWhileScanning<Region>)
        return region.claimRunLeftwards(y, row, x, scanRight, end, right);
    else
        return scanThenPaintLeftwards(region, y, row, x, scanRight, end, right);
}

} // namespace
} // namespace binimus::canvas
