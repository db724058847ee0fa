#pragma once

// The span fill, and its hand-over of a busy region to the bit planes and
// back (see the map at the top of flood_fill.cpp).
#include "bit_plane_fill.h"
#include "fill/basics.h"
#include "fill/corridor_walk.h"
#include "fill/region.h"
#include "fill/run_finding.h"

#include <QPoint>
#include <cstdlib>
#include <memory>

namespace binimus::canvas {
namespace {

// The segments still to scan. Grows by doubling; its storage is left
// uninitialised, so a fill of a few pixels costs no more than a few pixels.
class SegmentStack {
public:
    bool empty() const { return size_ == 0; }
    Segment pop() { return items_[--size_]; }
    BINIMUS_INLINE void push(const Segment& s) {
        if (size_ == capacity_)
            grow();
        items_[size_++] = s;
    }

private:
    void grow() {
        capacity_ *= 2;
        auto larger = std::make_unique_for_overwrite<Segment[]>(capacity_);
        std::copy(items_.get(), items_.get() + size_, larger.get());
        items_ = std::move(larger);
    }
    std::size_t size_ = 0;
    std::size_t capacity_ = 256;
    std::unique_ptr<Segment[]> items_ = std::make_unique_for_overwrite<Segment[]>(256);
};

// Segments that lead, on average since the fill began, to fewer than
// kBusyRowsPerSegment rows mark a busy region (noise, dithering): every
// kBusyCheckEvery segments popped the fill looks, and then grows the region
// on bits instead, once. A busy region is mostly grown in a few sweeps;
// whatever still winds on after kBitSweepPairs pairs of sweeps is handed
// back to the span fill, which follows winding paths well.
constexpr std::size_t kBusyCheckEvery = 1024;
constexpr std::size_t kBusyRowsPerSegment = 16;
constexpr int kBitSweepPairs = 16;

// Goes on with the fill on bits: the pixels still of the region's colour
// are the plane's inside, the segments waiting on the stack its seeds, since
// every pixel of the region not yet painted is reached from one of them.
// Whether the fill is done; if not, what is left is on the stack again.
template <GrowsOnBits Region>
__attribute__((noinline)) bool growOnBits(const Rows& rows, Region& region, SegmentStack& stack) {
    // Kept from fill to fill: a page's first pages of fresh memory cost
    // more than the whole fill.
    static thread_local BitPlaneFill plane;
    const int width = rows.width();
    plane.reset(width, rows.height());
    for (int y = 0; y < rows.height(); ++y)
        targetBits(rows[y], width, region.target, plane.inside(y));
    while (!stack.empty()) {
        const Segment s = stack.pop();
        plane.seed(s.y, s.x1, s.x2);
    }
    const bool done = plane.grow(kBitSweepPairs);
    region.prepareForBits();
    for (int y = 0; y < rows.height(); ++y)
        region.paintRowBits(y, rows[y], plane.filled(y), plane.wordsPerRow(), width);
    if (!done)
        plane.frontier([&](int y, int x1, int x2, int dy) { stack.push({y, x1, x2, dy}); });
    return done;
}

// The span fill: each run of the region is found by scanning its row both
// ways from a pixel known to be inside, painted at once, and the rows above
// and below it are queued on an explicit stack. Only the parts of a run
// that stick out past the run it came from are looked at again in that row.
// The last run found goes on at once to its next row instead of through
// the stack, so a corridor is followed in a tight loop.
// The region must drop out as it is painted (fill/region.h, fill/solid_regions.h).
template <FillRegion Region> void spanFill(const Rows& rows, QPoint seed, Region& region) {
    const int width = rows.width();
    const int height = rows.height();
    SegmentStack stack;
    {
        const int y = seed.y();
        Pixel* row = rows[y];
        int left = 0;
        const int right = claimRun(region, y, row, seed.x(), true, width, left);
        if (y + 1 < height)
            stack.push({y + 1, left, right - 1, 1});
        if (y > 0)
            stack.push({y - 1, left, right - 1, -1});
    }
    std::size_t popped = 0;
    std::size_t rowsScanned = 0;
    bool grownOnBits = false;
    while (!stack.empty()) {
        if constexpr (GrowsOnBits<Region>) {
            if (++popped % kBusyCheckEvery == 0 && !grownOnBits &&
                rowsScanned < popped * kBusyRowsPerSegment) {
                grownOnBits = true;
                if (growOnBits(rows, region, stack))
                    return;
                continue;
            }
        }
        Segment s = stack.pop();
        // A corridor is followed once a row has shown one: on a busy page
        // the test would mostly fail and only cost time.
        bool corridor = false;
        for (;;) {
            Pixel* row = rows[s.y];
            ++rowsScanned;
            if (corridor && s.x2 - s.x1 < kCorridorWidth) {
                const int from = s.y;
                const bool onPage = followCorridor(rows, s, row, region);
                rowsScanned += static_cast<std::size_t>(std::abs(s.y - from));
                if (!onPage)
                    break;
            }
            const int onward = s.y + s.dy;
            const bool onwardInside = onward >= 0 && onward < height;
            Segment last{-1, 0, 0, 0};
            const auto claimed = [&](int left, int right) {
                if (onwardInside) {
                    // The next row is scanned soon over the same columns:
                    // ask for its start now, so memory works while this row
                    // does. A few lines are enough: once a long run is
                    // under way the processor fetches ahead of it itself,
                    // and asking for a whole long row only crowds memory.
                    const Pixel* ahead = rows[onward];
                    for (int at = left; at < std::min(right, left + 64); at += 16)
                        __builtin_prefetch(ahead + at, 1);
                    if (last.y >= 0)
                        stack.push(last);
                    last = {onward, left, right - 1, s.dy};
                }
                // Where the run reaches past the one it came from, the row
                // behind it has not been scanned there yet.
                const int back = s.y - s.dy;
                if (left < s.x1)
                    stack.push({back, left, s.x1 - 1, -s.dy});
                if (right - 1 > s.x2)
                    stack.push({back, s.x2 + 1, right - 1, -s.dy});
            };
            if (s.dy > 0) {
                int x = s.x1;
                bool scanLeft = region.inside(s.y, row, x);
                if (!scanLeft)
                    x = region.next(s.y, row, x + 1, s.x2 + 1);
                while (x <= s.x2) {
                    int left = x;
                    const int right = claimRun(region, s.y, row, x, scanLeft, width, left);
                    scanLeft = false;
                    claimed(left, right);
                    x = region.next(s.y, row, right + 1, s.x2 + 1);
                }
            } else {
                // Going up, rows come at falling addresses: each row is
                // walked from its right too, so that memory is read as one
                // falling stream, which the processor fetches ahead as well
                // as a rising one.
                int x = s.x2;
                bool scanRight = region.inside(s.y, row, x);
                if (!scanRight)
                    x = region.previous(s.y, row, x - 1, s.x1 - 1);
                while (x >= s.x1) {
                    int right = x + 1;
                    const int left =
                        claimRunLeftwards(region, s.y, row, x, scanRight, width, right);
                    scanRight = false;
                    claimed(left, right);
                    x = region.previous(s.y, row, left - 2, s.x1 - 1);
                }
            }
            if (last.y < 0)
                break;
            corridor = last.x1 == s.x1 && last.x2 == s.x2;
            s = last;
        }
    }
}

} // namespace
} // namespace binimus::canvas
