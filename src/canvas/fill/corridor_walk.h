#pragma once

// Corridor walks: a run whose next row's run has exactly its columns is followed
// row by row, with no stack and no scan beyond its two sides. A page's
// outlines leave many such narrow channels, and this is where a fill of
// them spends its time.
#include "fill/basics.h"
#include "fill/region.h"

#include <type_traits>

namespace binimus::canvas {
namespace {

// The lanes of x1..x2 among sixteen pixels that start at x1 - 1.
constexpr unsigned runLanes(int x1, int x2) {
    return ((1u << (x2 - x1 + 1)) - 1u) << 1;
}

// Whether pixel x of row y is inside and neither side neighbour is: a row
// of a one-pixel corridor.
template <FillRegion Region>
BINIMUS_INLINE bool aloneInRow(const Region& region, int y, const Pixel* row, int x, int width) {
    return region.inside(y, row, x) & !(x > 0 && region.inside(y, row, x - 1)) &
           !(x + 1 < width && region.inside(y, row, x + 1));
}

#ifdef BINIMUS_FILL_SSE2
// A row of a corridor x1..x2, one to fourteen pixels wide, seen as the
// pixels from x1 - 1 to x2 + 1 in `Groups` groups of four (the row must have
// room for sixteen): read once, tested at once, written at once. A corridor
// walk keeps all of it in registers: the walk waits on each row's memory,
// and the fewer other loads and stores, the more of those waits overlap.
template <int Groups> class CorridorRow {
public:
    CorridorRow(int x1, int x2, Pixel target)
        : run(runLanes(x1, x2)), runAndSides_((run << 1) | 1u | run),
          mask_(_mm_set1_epi32(static_cast<int>(RgbMask))),
          wanted_(_mm_set1_epi32(static_cast<int>(target))) {
        const __m128i lane = _mm_set_epi32(8, 4, 2, 1);
        for (int i = 0; i < Groups; ++i)
            take_[i] = _mm_cmpeq_epi32(
                _mm_and_si128(_mm_set1_epi32(static_cast<int>(run >> (4 * i))), lane), lane);
    }
    // Reads the row's groups at `at`; whether its run is exactly the
    // corridor's.
    BINIMUS_INLINE bool read(const __m128i* at) {
        for (int i = 0; i < Groups; ++i)
            old[i] = _mm_loadu_si128(at + i);
        const auto matches = [&](int i) {
            return i < Groups ? _mm_cmpeq_epi32(_mm_and_si128(old[i], mask_), wanted_)
                              : _mm_setzero_si128();
        };
        const __m128i inside = _mm_packs_epi16(_mm_packs_epi32(matches(0), matches(1)),
                                               _mm_packs_epi32(matches(2), matches(3)));
        return (static_cast<unsigned>(_mm_movemask_epi8(inside)) & runAndSides_) == run;
    }
    // Writes `pixels` into the run's lanes at `at`, and the pixels read
    // back into the others.
    BINIMUS_INLINE void write(__m128i* at, const __m128i* pixels) const {
        for (int i = 0; i < Groups; ++i)
            _mm_storeu_si128(at + i, _mm_or_si128(_mm_and_si128(take_[i], pixels[i]),
                                                  _mm_andnot_si128(take_[i], old[i])));
    }

    const unsigned run; // lanes of x1..x2
    __m128i old[Groups];

private:
    const unsigned runAndSides_;
    const __m128i mask_;
    const __m128i wanted_;
    __m128i take_[Groups];
};

// The rows of a corridor from row y on, dy at a time, each as the address
// of its pixel x - 1, where a CorridorRow reads: stepped, not recomputed.
class CorridorRows {
public:
    CorridorRows(const Rows& rows, int x, int y, int dy)
        : start_(reinterpret_cast<uchar*>(rows[0] + x - 1)), offset_(y * rows.stride()),
          step_(dy * rows.stride()), y_(y), dy_(dy), height_(rows.height()) {}
    bool onPage() const { return y_ >= 0 && y_ < height_; }
    __m128i* at() const { return reinterpret_cast<__m128i*>(start_ + offset_); }
    int y() const { return y_; }
    void next() {
        y_ += dy_;
        offset_ += step_;
    }

private:
    uchar* start_;
    std::ptrdiff_t offset_;
    std::ptrdiff_t step_;
    int y_;
    int dy_;
    int height_;
};

// Calls `walk` with the number of groups a corridor x1..x2 needs, as a
// compile-time constant.
template <class Walk> BINIMUS_INLINE int byGroups(int x1, int x2, Walk&& walk) {
    switch ((x2 - x1 + 2) / 4 + 1) {
    case 1:
        return walk(std::integral_constant<int, 1>{});
    case 2:
        return walk(std::integral_constant<int, 2>{});
    case 3:
        return walk(std::integral_constant<int, 3>{});
    default:
        return walk(std::integral_constant<int, 4>{});
    }
}
#endif

// Corridors up to this wide are followed row by row without the stack.
constexpr int kCorridorWidth = 14;

// Whether the run of row y through x1..x2 is exactly x1..x2, painting it if
// so.
template <FillRegion Region>
BINIMUS_INLINE bool claimSameRun(Region& region, int y, Pixel* row, int x1, int x2, int width) {
    if (!region.inside(y, row, x1) || (x1 > 0 && region.inside(y, row, x1 - 1)) ||
        (x2 + 1 < width && region.inside(y, row, x2 + 1)) ||
        (x2 > x1 && region.runEnd(y, row, x1 + 1, x2 + 1) <= x2))
        return false;
    region.paint(y, row, x1, x2 + 1);
    return true;
}

// Follows a narrow corridor from segment s row by row while each row's run
// is exactly the one it came from: then only its next row needs a look.
// (The SSE2 walks of the solid and textured regions take corridors with room
// beside them; this one takes the rest, and all of them in a scalar build.)
// Leaves s and row at the first row that needs the general scan; false when
// the corridor ran off the image.
template <FillRegion Region>
BINIMUS_INLINE bool followCorridor(const Rows& rows, Segment& s, Pixel*& row, Region& region) {
#ifdef BINIMUS_FILL_SSE2
    // Corridors with room for sixteen pixels a row are walked a few groups
    // of four at a time.
    if constexpr (WalksCorridors<Region>) {
        if (s.x1 >= 1 && s.x1 + 15 <= rows.width()) {
            s.y = region.followRun(s.y, s.dy, s.x1, s.x2, rows);
            if (s.y < 0 || s.y >= rows.height())
                return false;
            row = rows[s.y];
            return true;
        }
    }
#endif
    if (s.x1 == s.x2) {
        const int x = s.x1;
        while (aloneInRow(region, s.y, row, x, rows.width())) {
            region.paint(s.y, row, x, x + 1);
            s.y += s.dy;
            if (s.y < 0 || s.y >= rows.height())
                return false;
            row = rows[s.y];
        }
        return true;
    }
    while (claimSameRun(region, s.y, row, s.x1, s.x2, rows.width())) {
        s.y += s.dy;
        if (s.y < 0 || s.y >= rows.height())
            return false;
        row = rows[s.y];
    }
    return true;
}

} // namespace
} // namespace binimus::canvas
