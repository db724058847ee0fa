#include "flood_fill.h"

#include "bit_plane_fill.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace binimus::canvas {
namespace {

using Pixel = std::uint32_t;

// The colour bits of a pixel; the alpha byte never takes part in a compare.
constexpr Pixel RgbMask = 0x00FFFFFFu;
constexpr Pixel Opaque = 0xFF000000u;

Pixel rgbOf(Colour c) {
    return toQRgb(c) & RgbMask;
}

// Fills work on 32-bit pixels; any other format is brought to one first, so
// a caller never meets a silent no-op.
bool makeFillable(QImage& image) {
    if (image.isNull())
        return false;
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return true;
}

// Rows of a 32-bit image as pixel pointers.
class Rows {
public:
    explicit Rows(QImage& image)
        : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()),
          height_(image.height()) {}
    Pixel* operator[](int y) const {
        return reinterpret_cast<Pixel*>(bits_ + static_cast<std::ptrdiff_t>(y) * stride_);
    }
    int width() const { return width_; }
    int height() const { return height_; }
    uchar* bits() const { return bits_; }
    qsizetype stride() const { return stride_; }

private:
    uchar* bits_;
    qsizetype stride_;
    int width_;
    int height_;
};

// Runs of pixels whose colour equals a target, found eight pixels at a
// time: a fill is mostly a search for the ends of short runs, and one mask
// of eight answers it without a branch per pixel.

#define BINIMUS_INLINE inline __attribute__((always_inline))

#ifdef __SSE2__
// Bit i set where pixel i of the eight at `p` has the target colour.
BINIMUS_INLINE unsigned matches8(const Pixel* p, __m128i mask, __m128i wanted) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
    const __m128i equal = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_and_si128(low, mask), wanted),
                                          _mm_cmpeq_epi32(_mm_and_si128(high, mask), wanted));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(equal, equal))) & 0xFFu;
}
#define BINIMUS_MASKS                                                                              \
    const __m128i mask = _mm_set1_epi32(static_cast<int>(RgbMask));                                \
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(target))
#endif

// First x in [x, end) whose colour differs from `target`; `end` if none.
BINIMUS_INLINE int endOfRun(const Pixel* row, int x, int end, Pixel target) {
#ifdef __SSE2__
    BINIMUS_MASKS;
    for (; x + 8 <= end; x += 8) {
        const unsigned bits = matches8(row + x, mask, wanted);
        if (bits != 0xFFu)
            return x + __builtin_ctz(~bits);
    }
#endif
    while (x < end && (row[x] & RgbMask) == target)
        ++x;
    return x;
}

// Smallest l <= x such that every pixel of [l, x] has the target colour;
// x + 1 if pixel x itself differs.
BINIMUS_INLINE int startOfRun(const Pixel* row, int x, Pixel target) {
#ifdef __SSE2__
    BINIMUS_MASKS;
    for (; x >= 7; x -= 8) {
        const unsigned bits = matches8(row + x - 7, mask, wanted);
        if (bits != 0xFFu)
            return x - 7 + (32 - __builtin_clz(~bits & 0xFFu));
    }
#endif
    while (x >= 0 && (row[x] & RgbMask) == target)
        --x;
    return x + 1;
}

// First x in [x, end) with the target colour; `end` if none.
BINIMUS_INLINE int nextOfColour(const Pixel* row, int x, int end, Pixel target) {
#ifdef __SSE2__
    BINIMUS_MASKS;
    for (; x + 8 <= end; x += 8) {
        const unsigned bits = matches8(row + x, mask, wanted);
        if (bits != 0)
            return x + __builtin_ctz(bits);
    }
#endif
    while (x < end && (row[x] & RgbMask) != target)
        ++x;
    return x;
}

// Last x in (stop, x] with the target colour; `stop` or below if none.
BINIMUS_INLINE int previousOfColour(const Pixel* row, int x, int stop, Pixel target) {
#ifdef __SSE2__
    BINIMUS_MASKS;
    for (; x - 7 > stop; x -= 8) {
        const unsigned bits = matches8(row + x - 7, mask, wanted);
        if (bits != 0)
            return x - 7 + (31 - __builtin_clz(bits));
    }
#endif
    while (x > stop && (row[x] & RgbMask) != target)
        --x;
    return x;
}

// The bits of one row's pixels that have the target colour, 64 to a word.
void targetBits(const Pixel* row, int width, Pixel target, Bits* out) {
    int x = 0;
#ifdef __SSE2__
    BINIMUS_MASKS;
    for (; x + 64 <= width; x += 64) {
        Bits bits = 0;
        for (int k = 0; k < 8; ++k)
            bits |= Bits(matches8(row + x + 8 * k, mask, wanted)) << (8 * k);
        out[x / 64] = bits;
    }
#endif
    for (; x < width; x += 64) {
        Bits bits = 0;
        for (int i = 0; i < 64 && x + i < width; ++i)
            bits |= Bits((row[x + i] & RgbMask) == target) << i;
        out[x / 64] = bits;
    }
}

#ifdef __SSE2__
// Writes the eight pixels `first` then `second` into the lanes of the eight
// pixels at `p` whose bit is set in `lanes`, leaving the others as they are.
BINIMUS_INLINE void blend8(Pixel* p, unsigned lanes, __m128i first, __m128i second) {
    const __m128i low = _mm_set_epi32(8, 4, 2, 1);
    const __m128i high = _mm_set_epi32(128, 64, 32, 16);
    const __m128i bits = _mm_set1_epi32(static_cast<int>(lanes));
    auto* at = reinterpret_cast<__m128i*>(p);
    const __m128i takeLow = _mm_cmpeq_epi32(_mm_and_si128(bits, low), low);
    const __m128i takeHigh = _mm_cmpeq_epi32(_mm_and_si128(bits, high), high);
    _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(takeLow, first),
                                      _mm_andnot_si128(takeLow, _mm_loadu_si128(at))));
    _mm_storeu_si128(at + 1, _mm_or_si128(_mm_and_si128(takeHigh, second),
                                          _mm_andnot_si128(takeHigh, _mm_loadu_si128(at + 1))));
}

// The same with one colour for all eight.
BINIMUS_INLINE void blend8(Pixel* p, unsigned lanes, __m128i colour) {
    blend8(p, lanes, colour, colour);
}
#endif

// Paints the run of target-coloured pixels that starts at x, rightwards,
// reading and writing each pixel once; returns the first x past it.
BINIMUS_INLINE int paintRightwards(Pixel* row, int x, int end, Pixel target, Pixel fill) {
#ifdef __SSE2__
    BINIMUS_MASKS;
    const __m128i colour = _mm_set1_epi32(static_cast<int>(fill));
    for (; x + 8 <= end; x += 8) {
        const unsigned bits = matches8(row + x, mask, wanted);
        if (bits == 0xFFu) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), colour);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + 4), colour);
            continue;
        }
        const int length = __builtin_ctz(~bits);
        blend8(row + x, (1u << length) - 1u, colour);
        return x + length;
    }
#endif
    while (x < end && (row[x] & RgbMask) == target)
        row[x++] = fill;
    return x;
}

// Paints the run of target-coloured pixels that ends at x, leftwards;
// returns its first x (x + 1 when pixel x differs).
BINIMUS_INLINE int paintLeftwards(Pixel* row, int x, Pixel target, Pixel fill) {
#ifdef __SSE2__
    BINIMUS_MASKS;
    const __m128i colour = _mm_set1_epi32(static_cast<int>(fill));
    for (; x >= 7; x -= 8) {
        const unsigned bits = matches8(row + x - 7, mask, wanted);
        if (bits == 0xFFu) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x - 7), colour);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x - 3), colour);
            continue;
        }
        // The matching pixels at the top of the eight, next to the run.
        const int length = __builtin_clz(~bits & 0xFFu) - 24;
        blend8(row + x - 7, 0xFFu & ~(0xFFu >> length), colour);
        return x - length + 1;
    }
#endif
    while (x >= 0 && (row[x] & RgbMask) == target)
        row[x--] = fill;
    return x + 1;
}

// The lanes of x1..x2 among sixteen pixels that start at x1 - 1.
constexpr unsigned runLanes(int x1, int x2) {
    return ((1u << (x2 - x1 + 1)) - 1u) << 1;
}

// Bounding box of what a fill changed, grown run by run.
class Bounds {
public:
    void add(int y, int x1, int x2) {
        if (empty()) {
            left_ = x1;
            right_ = x2;
            top_ = bottom_ = y;
            return;
        }
        left_ = std::min(left_, x1);
        right_ = std::max(right_, x2);
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y);
    }
    bool contains(int y, int x1, int x2) const {
        return !empty() && y >= top_ && y <= bottom_ && x1 >= left_ && x2 <= right_;
    }
    QRect rect() const {
        return empty() ? QRect() : QRect(left_, top_, right_ - left_ + 1, bottom_ - top_ + 1);
    }

private:
    bool empty() const { return right_ < left_; }
    int left_ = 0;
    int top_ = 0;
    int right_ = -1;
    int bottom_ = -1;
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

// Whether pixel x of row y is inside and neither side neighbour is: a row
// of a one-pixel corridor.
template <class Region>
BINIMUS_INLINE bool aloneInRow(const Region& region, int y, const Pixel* row, int x, int width) {
    return region.inside(y, row, x) & !(x > 0 && region.inside(y, row, x - 1)) &
           !(x + 1 < width && region.inside(y, row, x + 1));
}

// A run found by scanning, then painted: the run through x (left of x too
// when asked); returns its end. For regions that cannot paint as they scan.
template <class Region>
BINIMUS_INLINE int scanThenPaint(Region& region, int y, Pixel* row, int x, bool scanLeft, int end,
                                 int& left) {
    left = scanLeft ? region.runStart(y, row, x) : x;
    const int right = region.runEnd(y, row, x, end);
    region.paint(y, row, left, right);
    return right;
}

// The same from the run's right: the run through x (right of x too when
// asked); returns its start.
template <class Region>
BINIMUS_INLINE int scanThenPaintLeftwards(Region& region, int y, Pixel* row, int x, bool scanRight,
                                          int end, int& right) {
    right = scanRight ? region.runEnd(y, row, x + 1, end) : x + 1;
    const int left = region.runStart(y, row, x);
    region.paint(y, row, left, right);
    return left;
}

#ifdef __SSE2__
// A row of a corridor x1..x2, two to fourteen pixels wide, seen as the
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
#ifdef __SSE2__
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
    // Paints the pixels of row y whose bits are set (none past the width).
    void paintRowBits(int y, Pixel* row, const Bits* bits, int words, int width) {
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
#ifdef __SSE2__
        const __m128i colour = _mm_set1_epi32(static_cast<int>(fill));
#endif
        for (int w = first; w <= last; ++w) {
            Bits lanes = bits[w];
            int x = 64 * w;
#ifdef __SSE2__
            for (; lanes != 0 && x + 8 <= width; x += 8, lanes >>= 8)
                blend8(row + x, static_cast<unsigned>(lanes & 0xFFu), colour);
#endif
            for (; lanes != 0; ++x, lanes >>= 1)
                if (lanes & 1u)
                    row[x] = fill;
        }
    }
};

// The region of the surface fill taking the texture as it is found. A
// texture pixel of the region's own colour would let the fill meet its run
// again, so it is laid flipped in its lowest colour bit and put right when
// the fill is done.
struct TexturedSurface : SameColour {
    const uchar* tileBits;
    qsizetype tileStride;
    int tileWidth;
    int tileHeight;
    Bounds bounds;
    std::vector<Pixel*> flipped;

    // The tile's row and column for a pixel. A fill mostly moves one row
    // at a time and a corridor keeps its column, so the last answers are
    // stepped instead of dividing again.
    int lastY = -2;
    int lastRow = 0;
    int lastX = -1;
    int lastColumn = 0;
    int tileRow(int y) {
        if (y == lastY + 1)
            lastRow = lastRow + 1 == tileHeight ? 0 : lastRow + 1;
        else if (y == lastY - 1)
            lastRow = lastRow == 0 ? tileHeight - 1 : lastRow - 1;
        else if (y != lastY)
            lastRow = y % tileHeight;
        lastY = y;
        return lastRow;
    }
    // Whether a tile row holds the region's colour at all, found out on
    // first use: most textures never do, and their runs need no second look.
    std::vector<std::int8_t> rowHasTarget;
    bool tileRowHasTarget(int tileY, const Pixel* source) {
        if (rowHasTarget.empty())
            rowHasTarget.assign(static_cast<std::size_t>(tileHeight), -1);
        std::int8_t& known = rowHasTarget[static_cast<std::size_t>(tileY)];
        if (known < 0)
            known = nextOfColour(source, 0, tileWidth, target) < tileWidth ? 1 : 0;
        return known == 1;
    }
    int tileColumn(int x) {
        if (x != lastX) {
            lastX = x;
            lastColumn = x % tileWidth;
        }
        return lastColumn;
    }

#ifdef __SSE2__
    // A corridor's rows take sixteen pixels of the wide tile each.
    __attribute__((noinline)) int followRun(int y, int dy, int x1, int x2, const Rows& rows) {
        prepareWideTile();
        return byGroups(x1, x2, [&](auto groups) {
            return tileHasTarget ? walkCorridor<groups(), true>(y, dy, x1, x2, rows)
                                 : walkCorridor<groups(), false>(y, dy, x1, x2, rows);
        });
    }
    // Where the tile has none of the region's colour, every pixel of the
    // run changes and none needs flipping: a row costs no compares.
    template <int Groups, bool OwnColour>
    BINIMUS_INLINE int walkCorridor(int y, int dy, int x1, int x2, const Rows& rows) {
        const Pixel* column = wideTile.data() + tileColumn(x1 - 1);
        const std::ptrdiff_t tileStep = dy * static_cast<std::ptrdiff_t>(wideStride);
        const Pixel* wrapTo = column + (dy > 0 ? 0 : tileHeight - 1) * wideStride;
        int tileY = tileRow(y);
        const Pixel* source = column + tileY * wideStride;
        const int lastTileRow = dy > 0 ? tileHeight - 1 : 0;
        int firstChanged = -1;
        int lastChanged = -1;
        unsigned changedInWalk = 0;
        CorridorRow<Groups> corridor(x1, x2, target);
        CorridorRows walk(rows, x1, y, dy);
        for (; walk.onPage(); walk.next()) {
            __m128i* at = walk.at();
            if (!corridor.read(at))
                break;
            const auto* samplesAt = reinterpret_cast<const __m128i*>(source);
            __m128i samples[Groups];
            for (int i = 0; i < Groups; ++i)
                samples[i] = _mm_loadu_si128(samplesAt + i);
            if constexpr (OwnColour) {
                // A row that takes the region's own colour notes first which
                // pixels keep theirs.
                const bool own = rowHasTarget[static_cast<std::size_t>(tileY)] != 0;
                unsigned changed = corridor.run;
                if (own) {
                    for (int i = 0; i < Groups; ++i)
                        changed &= ~(static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(
                                         _mm_cmpeq_epi32(samples[i], corridor.old[i]))))
                                     << (4 * i));
                }
                corridor.write(at, samples);
                if (own)
                    flipTarget(reinterpret_cast<Pixel*>(at), corridor.run);
                if (changed != 0) {
                    firstChanged = firstChanged < 0 ? walk.y() : firstChanged;
                    lastChanged = walk.y();
                    changedInWalk |= changed;
                }
            } else {
                corridor.write(at, samples);
            }
            const bool wraps = tileY == lastTileRow;
            tileY = wraps ? (dy > 0 ? 0 : tileHeight - 1) : tileY + dy;
            source = wraps ? wrapTo : source + tileStep;
        }
        if constexpr (!OwnColour) {
            if (walk.y() != y) {
                firstChanged = y;
                lastChanged = walk.y() - dy;
                changedInWalk = corridor.run;
            }
        }
        if (firstChanged >= 0) {
            const int left = x1 - 1 + __builtin_ctz(changedInWalk);
            const int right = x1 + 30 - __builtin_clz(changedInWalk);
            bounds.add(firstChanged, left, right);
            bounds.add(lastChanged, left, right);
        }
        return walk.y();
    }
    // Flips the pixels of the sixteen at `dest` in `lanes` that took the
    // region's own colour.
    __attribute__((noinline)) void flipTarget(Pixel* dest, unsigned lanes) {
        for (; lanes != 0; lanes &= lanes - 1) {
            Pixel* p = dest + __builtin_ctz(lanes);
            if ((*p & RgbMask) == target) {
                *p ^= 1u;
                flipped.push_back(p);
            }
        }
    }
#endif

    BINIMUS_INLINE void paint(int y, Pixel* row, int x1, int x2) {
        const auto* source = reinterpret_cast<const Pixel*>(
            tileBits + static_cast<std::ptrdiff_t>(tileRow(y)) * tileStride);
        const int start = tileColumn(x1);
        Pixel* dest = row + x1;
        if (x2 - x1 == 1) { // a corridor's step: no loops for one pixel
            const Pixel value = source[start];
            if (value != *dest && !bounds.contains(y, x1, x1))
                bounds.add(y, x1, x1);
            *dest = value;
            if ((value & RgbMask) == target) [[unlikely]] {
                *dest ^= 1u;
                flipped.push_back(dest);
            }
            return;
        }
        paintRun(y, x1, dest, x2 - x1, source, start);
    }

    // The tile's rows, each with its first fifteen pixels again at its end:
    // up to sixteen pixels from any column are read without wrapping. Made
    // on first use: a small fill never needs it.
    std::vector<Pixel> wideTile;
    int wideStride = 0;
    bool tileHasTarget = false;
    void prepareWideTile() {
        if (!wideTile.empty()) [[likely]]
            return;
        wideStride = tileWidth + 15;
        wideTile.resize(static_cast<std::size_t>(wideStride) * tileHeight);
        for (int r = 0; r < tileHeight; ++r) {
            const auto* source = reinterpret_cast<const Pixel*>(tileBits + r * tileStride);
            for (int i = 0; i < wideStride; ++i)
                wideTile[static_cast<std::size_t>(r) * wideStride + i] = source[i % tileWidth];
            // Every row known: the corridor walks read the flags directly.
            tileHasTarget |= tileRowHasTarget(r, source);
        }
    }
    // Lays the texture into the pixels of row y whose bits are set. The
    // span fill may go on afterwards, so samples of the region's colour
    // are flipped as ever.
    void paintRowBits(int y, Pixel* row, const Bits* bits, int words, int width) {
        const int tileY = tileRow(y);
        const Pixel* source = wideTile.data() + static_cast<std::size_t>(tileY) * wideStride;
        if (rowHasTarget[static_cast<std::size_t>(tileY)] != 0) [[unlikely]] {
            for (int w = 0; w < words; ++w)
                for (Bits lanes = bits[w]; lanes != 0; lanes &= lanes - 1) {
                    const int x = 64 * w + __builtin_ctzll(lanes);
                    paint(y, row, x, x + 1);
                }
            return;
        }
        const auto onward = [this](int t, int step) {
            t += step;
            return t >= tileWidth ? t - tileWidth : t;
        };
        const int step8 = 8 % tileWidth;
        const int step64 = 64 % tileWidth;
        int changedFirst = width;
        int changedLast = -1;
        for (int w = 0, wordColumn = 0; w < words; ++w, wordColumn = onward(wordColumn, step64)) {
            Bits lanes = bits[w];
            int x = 64 * w;
            int t = wordColumn;
#ifdef __SSE2__
            for (; lanes != 0 && x + 8 <= width; x += 8, lanes >>= 8, t = onward(t, step8)) {
                const auto* at = reinterpret_cast<const __m128i*>(row + x);
                const auto* from = reinterpret_cast<const __m128i*>(source + t);
                const __m128i low = _mm_loadu_si128(from);
                const __m128i high = _mm_loadu_si128(from + 1);
                const __m128i same =
                    _mm_packs_epi32(_mm_cmpeq_epi32(_mm_loadu_si128(at), low),
                                    _mm_cmpeq_epi32(_mm_loadu_si128(at + 1), high));
                const auto eight = static_cast<unsigned>(lanes & 0xFFu);
                const unsigned changed =
                    eight & ~static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(same, same)));
                if (changed != 0) {
                    changedFirst = std::min(changedFirst, x + __builtin_ctz(changed));
                    changedLast = std::max(changedLast, x + 31 - __builtin_clz(changed));
                }
                blend8(row + x, eight, low, high);
            }
#endif
            for (; lanes != 0; ++x, lanes >>= 1, t = onward(t, 1)) {
                if ((lanes & 1u) == 0)
                    continue;
                if (source[t] != row[x]) {
                    changedFirst = std::min(changedFirst, x);
                    changedLast = std::max(changedLast, x);
                }
                row[x] = source[t];
            }
        }
        if (changedLast >= 0)
            bounds.add(y, changedFirst, changedLast);
    }

#ifdef __SSE2__
    // Once a fill has laid this many pixels it is a big one: the wide tile
    // is made, and runs are then found and laid in one pass, as the colour
    // fill does, when the tile lacks the region's colour (so that every
    // pixel laid changes, and none needs flipping).
    static constexpr std::int64_t kOnePassAfter = 1 << 14;
    std::int64_t laid = 0;
    bool onePass() const {
        return !wideTile.empty() && !tileHasTarget;
    }

    BINIMUS_INLINE int claimRun(int y, Pixel* row, int x, bool scanLeft, int end, int& left) {
        if (!onePass())
            return scanThenPaint(*this, y, row, x, scanLeft, end, left);
        const Pixel* source = wideTileRow(y);
        left = scanLeft && x > 0 ? layLeftwards(row, x - 1, source) : x;
        const int right = layRightwards(row, x, end, source);
        bounds.add(y, left, right - 1);
        return right;
    }
    BINIMUS_INLINE int claimRunLeftwards(int y, Pixel* row, int x, bool scanRight, int end,
                                         int& right) {
        if (!onePass())
            return scanThenPaintLeftwards(*this, y, row, x, scanRight, end, right);
        const Pixel* source = wideTileRow(y);
        right = scanRight && x + 1 < end ? layRightwards(row, x + 1, end, source) : x + 1;
        const int left = layLeftwards(row, x, source);
        bounds.add(y, left, right - 1);
        return left;
    }
    const Pixel* wideTileRow(int y) {
        return wideTile.data() + static_cast<std::size_t>(tileRow(y)) * wideStride;
    }
    // Lays the tile into the run of the region's colour that starts at x,
    // rightwards, reading and writing each pixel once; returns the first x
    // past it.
    BINIMUS_INLINE int layRightwards(Pixel* row, int x, int end, const Pixel* source) {
        BINIMUS_MASKS;
        const int step16 = 16 % tileWidth;
        int t = x % tileWidth;
        // Sixteen at a time while the run lasts; the wide tile holds
        // sixteen from any column.
        for (; x + 16 <= end; x += 16) {
            const unsigned bits =
                matches8(row + x, mask, wanted) | matches8(row + x + 8, mask, wanted) << 8;
            if (bits != 0xFFFFu)
                break;
            const auto* from = reinterpret_cast<const __m128i*>(source + t);
            auto* to = reinterpret_cast<__m128i*>(row + x);
            for (int i = 0; i < 4; ++i)
                _mm_storeu_si128(to + i, _mm_loadu_si128(from + i));
            t += step16;
            t = t >= tileWidth ? t - tileWidth : t;
        }
        const int step = 8 % tileWidth;
        for (; x + 8 <= end; x += 8) {
            const unsigned bits = matches8(row + x, mask, wanted);
            const auto* from = reinterpret_cast<const __m128i*>(source + t);
            const __m128i low = _mm_loadu_si128(from);
            const __m128i high = _mm_loadu_si128(from + 1);
            if (bits != 0xFFu) {
                const int length = __builtin_ctz(~bits);
                blend8(row + x, (1u << length) - 1u, low, high);
                return x + length;
            }
            auto* to = reinterpret_cast<__m128i*>(row + x);
            _mm_storeu_si128(to, low);
            _mm_storeu_si128(to + 1, high);
            t += step;
            t = t >= tileWidth ? t - tileWidth : t;
        }
        for (; x < end && (row[x] & RgbMask) == target; ++x, t = t + 1 == tileWidth ? 0 : t + 1)
            row[x] = source[t];
        return x;
    }
    // The same leftwards from x; returns the run's first x (x + 1 when
    // pixel x differs).
    BINIMUS_INLINE int layLeftwards(Pixel* row, int x, const Pixel* source) {
        BINIMUS_MASKS;
        const int step16 = 16 % tileWidth;
        int t = (x - 15 + 16 * tileWidth) % tileWidth; // the column of x - 15
        for (; x >= 15; x -= 16) {
            const unsigned bits =
                matches8(row + x - 15, mask, wanted) | matches8(row + x - 7, mask, wanted) << 8;
            if (bits != 0xFFFFu)
                break;
            const auto* from = reinterpret_cast<const __m128i*>(source + t);
            auto* to = reinterpret_cast<__m128i*>(row + x - 15);
            for (int i = 0; i < 4; ++i)
                _mm_storeu_si128(to + i, _mm_loadu_si128(from + i));
            t -= step16;
            t = t < 0 ? t + tileWidth : t;
        }
        const int step = 8 % tileWidth;
        t = (t + 8) % tileWidth; // the column of x - 7
        for (; x >= 7; x -= 8) {
            const unsigned bits = matches8(row + x - 7, mask, wanted);
            const auto* from = reinterpret_cast<const __m128i*>(source + t);
            const __m128i low = _mm_loadu_si128(from);
            const __m128i high = _mm_loadu_si128(from + 1);
            if (bits != 0xFFu) {
                const int length = __builtin_clz(~bits & 0xFFu) - 24;
                blend8(row + x - 7, 0xFFu & ~(0xFFu >> length), low, high);
                return x - length + 1;
            }
            auto* to = reinterpret_cast<__m128i*>(row + x - 7);
            _mm_storeu_si128(to, low);
            _mm_storeu_si128(to + 1, high);
            t -= step;
            t = t < 0 ? t + tileWidth : t;
        }
        for (t = (t + 7) % tileWidth; x >= 0 && (row[x] & RgbMask) == target;
             --x, t = t == 0 ? tileWidth - 1 : t - 1)
            row[x] = source[t];
        return x + 1;
    }
#endif

    __attribute__((noinline)) void paintRun(int y, int x1, Pixel* dest, int count,
                                            const Pixel* source, int start) {
#ifdef __SSE2__
        laid += count;
        if (laid > kOnePassAfter)
            prepareWideTile();
#endif
        // Only pixels that really change count for the box, and only runs
        // that could widen it are looked at pixel by pixel.
        if (!bounds.contains(y, x1, x1 + count - 1)) {
            int first = 0;
            for (int t = start; first < count && source[t] == dest[first];
                 t = t + 1 == tileWidth ? 0 : t + 1)
                ++first;
            if (first < count) {
                int last = count - 1;
                while (source[(start + last) % tileWidth] == dest[last])
                    --last;
                bounds.add(y, x1 + first, x1 + last);
            }
        }
        if (count <= 8) { // short runs: a plain copy beats a call per chunk
            for (int i = 0, t = start; i < count; ++i, t = t + 1 == tileWidth ? 0 : t + 1)
                dest[i] = source[t];
        }
        int done = count <= 8 ? count : 0;
        for (int from = start; done < count && done < tileWidth; from = 0) {
            const int chunk = std::min(count - done, tileWidth - from);
            if (chunk <= 4) {
                for (int i = 0; i < chunk; ++i)
                    dest[done + i] = source[from + i];
            } else {
                std::memcpy(dest + done, source + from,
                            static_cast<std::size_t>(chunk) * sizeof(Pixel));
            }
            done += chunk;
        }
        // Past the first tile width the run repeats what it already holds:
        // it is copied from itself, a whole number of tile widths back, in
        // doubling steps instead of a tile's width at a time.
        while (done < count) {
            const int period = done - done % tileWidth;
            const int chunk = std::min(count - done, period);
            std::memcpy(dest + done, dest + done - period,
                        static_cast<std::size_t>(chunk) * sizeof(Pixel));
            done += chunk;
        }
        if (!tileRowHasTarget(lastRow, source))
            return;
        for (int i = nextOfColour(dest, 0, count, target); i < count;
             i = nextOfColour(dest, i + 1, count, target)) {
            dest[i] ^= 1u;
            flipped.push_back(dest + i);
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

// Finds the run through x (left of x too when asked), paints it, and
// returns its end. A region that can paint while it scans does both in one
// pass over the pixels.
template <class Region>
BINIMUS_INLINE int claimRun(Region& region, int y, Pixel* row, int x, bool scanLeft, int end,
                            int& left) {
    if constexpr (requires { region.claimRun(y, row, x, scanLeft, end, left); })
        return region.claimRun(y, row, x, scanLeft, end, left);
    else
        return scanThenPaint(region, y, row, x, scanLeft, end, left);
}

// The same, finding the run from its right: the run through x (right of x
// too when asked) is painted and its start returned.
template <class Region>
BINIMUS_INLINE int claimRunLeftwards(Region& region, int y, Pixel* row, int x, bool scanRight,
                                     int end, int& right) {
    if constexpr (requires { region.claimRunLeftwards(y, row, x, scanRight, end, right); })
        return region.claimRunLeftwards(y, row, x, scanRight, end, right);
    else
        return scanThenPaintLeftwards(region, y, row, x, scanRight, end, right);
}

// A run of row y - dy spanning x1..x2 (inclusive) whose neighbours in row y
// are still to be scanned.
struct Segment {
    int y;
    int x1;
    int x2;
    int dy;
};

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

// Corridors up to this wide are followed row by row without the stack.
constexpr int kCorridorWidth = 14;

// Whether the run of row y through x1..x2 is exactly x1..x2, painting it if
// so.
template <class Region>
BINIMUS_INLINE bool claimSameRun(Region& region, int y, Pixel* row, int x1, int x2, int width) {
    if (!region.inside(y, row, x1) || (x1 > 0 && region.inside(y, row, x1 - 1)) ||
        (x2 + 1 < width && region.inside(y, row, x2 + 1)) ||
        (x2 > x1 && region.runEnd(y, row, x1 + 1, x2 + 1) <= x2))
        return false;
    region.paint(y, row, x1, x2 + 1);
    return true;
}

// Follows a narrow corridor from segment s row by row while each row's run
// is exactly the one it came from: then only its next row needs a look. A
// one-pixel corridor, the commonest, is tested pixel by pixel.
// Leaves s and row at the first row that needs the general scan; false when
// the corridor ran off the image.
template <class Region>
BINIMUS_INLINE bool followCorridor(const Rows& rows, Segment& s, Pixel*& row, Region& region) {
#ifdef __SSE2__
    // Corridors with room for sixteen pixels a row are walked a few groups
    // of four at a time.
    if constexpr (requires { region.followRun(0, 1, 0, 0, rows); }) {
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

// A segment that leads to a row or two at most, again and again, marks a
// busy region (noise, dithering): every so many segments the fill looks, and
// then grows the region on bits instead, once. A busy region is mostly
// grown in a few sweeps; whatever still winds on after these many is
// handed back to the span fill, which follows winding paths well.
constexpr std::size_t kBusyCheckEvery = 1024;
constexpr std::size_t kBusyRowsPerSegment = 16;
constexpr int kBitSweepPairs = 16;

template <class Region>
concept CanGrowOnBits = requires(Region& region, Pixel* row, const Bits* bits) {
    region.paintRowBits(0, row, bits, 1, 1);
};

// Goes on with the fill on bits: the pixels still of the region's colour
// are the plane's inside, the segments waiting on the stack its seeds, since
// every pixel of the region not yet painted is reached from one of them.
// Whether the fill is done; if not, what is left is on the stack again.
template <class Region>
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
    if constexpr (requires { region.prepareWideTile(); })
        region.prepareWideTile();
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
// The region must drop out as it is painted (see the region types above).
template <class Region> void spanFill(const Rows& rows, QPoint seed, Region& region) {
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
        if constexpr (CanGrowOnBits<Region>) {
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

bool contains(const QImage& image, QPoint p) {
    return p.x() >= 0 && p.y() >= 0 && p.x() < image.width() && p.y() < image.height();
}

} // namespace

QRect floodFillSurface(QImage& image, QPoint seed, Colour fill) {
    if (!contains(image, seed) || !makeFillable(image))
        return {};
    const Rows rows(image);
    SolidSurface region;
    region.target = rows[seed.y()][seed.x()] & RgbMask;
    region.fill = Opaque | rgbOf(fill);
    if (region.target == rgbOf(fill))
        return {}; // already that colour: nothing would change
    spanFill(rows, seed, region);
    return region.bounds.rect();
}

QRect floodFillBorder(QImage& image, QPoint seed, Colour border, Colour fill) {
    if (!contains(image, seed) || !makeFillable(image))
        return {};
    const Rows rows(image);
    NotBorder region;
    region.border = rgbOf(border);
    region.fill = Opaque | rgbOf(fill);
    region.width = rows.width();
    if ((rows[seed.y()][seed.x()] & RgbMask) == region.border)
        return {};
    region.visited.assign(
        static_cast<std::size_t>(rows.width()) * static_cast<std::size_t>(rows.height()), 0);
    spanFill(rows, seed, region);
    return region.bounds.rect();
}

QRect textureFill(QImage& image, QPoint seed, const QImage& sample) {
    if (!contains(image, seed) || sample.isNull() || !makeFillable(image))
        return {};
    // The canvas is opaque: the sample's alpha is dropped. A sample already
    // without alpha is used as it is, not even shared: a press on a tiny
    // region should cost next to nothing.
    QImage converted;
    if (sample.format() != QImage::Format_RGB32)
        converted = sample.convertToFormat(QImage::Format_RGB32);
    const QImage& tile = converted.isNull() ? sample : converted;
    const Rows rows(image);
    TexturedSurface region;
    region.target = rows[seed.y()][seed.x()] & RgbMask;
    region.tileBits = tile.constBits();
    region.tileStride = tile.bytesPerLine();
    region.tileWidth = tile.width();
    region.tileHeight = tile.height();
    spanFill(rows, seed, region);
    for (Pixel* p : region.flipped)
        *p ^= 1u;
    return region.bounds.rect();
}

} // namespace binimus::canvas
