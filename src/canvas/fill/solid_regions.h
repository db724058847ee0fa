#pragma once

// The regions that take one colour: the surface fill's (the seed's colour)
// and the border fill's (anything but the border colour).
#include "fill/basics.h"
#include "fill/corridor_walk.h"
#include "fill/region.h"
#include "fill/run_finding.h"

#include <vector>

namespace binimus::canvas {
namespace {

// The region of the surface fill painted with one colour.
struct SolidSurface : SameColour {
    Pixel fill;
    Bounds bounds;
    BINIMUS_INLINE void paint(int y, Pixel* row, int x1, int x2) {
        if (x2 - x1 == 1) // a corridor's step
            row[x1] = fill;
        else
            std::fill(row + x1, row + x2, fill);
        bounds.add(y, x1, x2 - 1);
    }
#ifdef BINIMUS_FILL_SSE2
    __attribute__((noinline)) int followRun(int y, int dy, int x1, int x2, const Rows& rows) {
        const int end = byGroups(x1, x2, [&, y](auto groups) mutable {
            CorridorRow<groups()> corridor(x1, x2, target);
            __m128i colour[groups()];
            for (__m128i& c : colour)
                c = _mm_set1_epi32(static_cast<int>(fill));
            CorridorRows walk(rows, x1, y, dy);
            for (; walk.onPage(); walk.next()) {
                if (!corridor.read(walk.at()))
                    break;
                corridor.write(walk.at(), colour);
            }
            return walk.y();
        });
        if (end != y) {
            bounds.add(y, x1, x2);
            bounds.add(end - dy, x1, x2);
        }
        return end;
    }
#endif
    BINIMUS_INLINE int claimRun(int y, Pixel* row, int x, bool scanLeft, int end, int& left) {
        left = scanLeft ? paintLeftwards(row, x - 1, target, fill) : x;
        const int right = paintRightwards(row, x, end, target, fill);
        bounds.add(y, left, right - 1);
        return right;
    }
    BINIMUS_INLINE int claimRunLeftwards(int y, Pixel* row, int x, bool scanRight, int end,
                                         int& right) {
        right = scanRight ? paintRightwards(row, x + 1, end, target, fill) : x + 1;
        const int left = paintLeftwards(row, x, target, fill);
        bounds.add(y, left, right - 1);
        return left;
    }
    // Painting from bits needs nothing made first.
    void prepareForBits() {}
    // Paints the pixels of row y whose bits are set (none past the width).
    void paintRowBits(int y, Pixel* row, const Bits* bits, int words, [[maybe_unused]] int width) {
        int first = 0;
        while (first < words && bits[first] == 0)
            ++first;
        if (first == words)
            return;
        int last = words - 1;
        while (bits[last] == 0)
            --last;
        bounds.add(y, 64 * first + __builtin_ctzll(bits[first]),
                   64 * last + 63 - __builtin_clzll(bits[last]));
#ifdef BINIMUS_FILL_SSE2
        const __m128i colour = _mm_set1_epi32(static_cast<int>(fill));
#endif
        for (int w = first; w <= last; ++w) {
            Bits lanes = bits[w];
            int x = 64 * w;
#ifdef BINIMUS_FILL_SSE2
            for (; lanes != 0 && x + 8 <= width; x += 8, lanes >>= 8)
                blend8(row + x, static_cast<unsigned>(lanes & 0xFFu), colour);
#endif
            for (; lanes != 0; ++x, lanes >>= 1)
                if (lanes & 1u)
                    row[x] = fill;
        }
    }
};

// The pixels a border fill may enter: any colour but the border's, each
// once. The fill colour may already be inside, so the colour alone cannot
// tell a painted pixel from one still to paint: a visited mask does.
struct NotBorder {
    Pixel border;
    Pixel fill;
    int width;
    std::vector<std::uint8_t> visited;
    Bounds bounds;

    bool open(int y, const Pixel* row, int x) const {
        return (row[x] & RgbMask) != border &&
               !visited[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)];
    }
    bool inside(int y, const Pixel* row, int x) const { return open(y, row, x); }
    int runStart(int y, const Pixel* row, int x) const {
        while (x >= 0 && open(y, row, x))
            --x;
        return x + 1;
    }
    int runEnd(int y, const Pixel* row, int x, int end) const {
        while (x < end && open(y, row, x))
            ++x;
        return x;
    }
    int next(int y, const Pixel* row, int x, int end) const {
        while (x < end && !open(y, row, x))
            ++x;
        return x;
    }
    int previous(int y, const Pixel* row, int x, int stop) const {
        while (x > stop && !open(y, row, x))
            --x;
        return x;
    }
    void paint(int y, Pixel* row, int x1, int x2) {
        std::uint8_t* seen = visited.data() + static_cast<std::size_t>(y) * width;
        int first = x2;
        int last = x1 - 1;
        for (int x = x1; x < x2; ++x) {
            seen[x] = 1;
            if (row[x] != fill) {
                row[x] = fill;
                first = std::min(first, x);
                last = x;
            }
        }
        if (first <= last)
            bounds.add(y, first, last);
    }
};

} // namespace
} // namespace binimus::canvas
