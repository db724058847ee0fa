#pragma once

// The texture fill's region: the surface fill's pixels, each taking the
// tile's pixel for its place, with the caches that make a big fill cheap.
#include "fill/basics.h"
#include "fill/corridor_walk.h"
#include "fill/region.h"
#include "fill/run_finding.h"

#include <cstring>
#include <vector>

namespace binimus::canvas {
namespace {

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

#ifdef BINIMUS_FILL_SSE2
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

    // The tile's rows, each followed by fifteen more pixels going on around
    // the row (its first fifteen, or the row again for a narrower tile):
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
    // Rows painted from bits take the wide tile.
    void prepareForBits() {
        prepareWideTile();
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
        const auto tileColumnAfter = [this](int t, int step) {
            t += step;
            return t >= tileWidth ? t - tileWidth : t;
        };
        [[maybe_unused]] const int step8 = 8 % tileWidth;
        const int step64 = 64 % tileWidth;
        int changedFirst = width;
        int changedLast = -1;
        for (int w = 0, wordColumn = 0; w < words;
             ++w, wordColumn = tileColumnAfter(wordColumn, step64)) {
            Bits lanes = bits[w];
            int x = 64 * w;
            int t = wordColumn;
#ifdef BINIMUS_FILL_SSE2
            for (; lanes != 0 && x + 8 <= width;
                 x += 8, lanes >>= 8, t = tileColumnAfter(t, step8)) {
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
            for (; lanes != 0; ++x, lanes >>= 1, t = tileColumnAfter(t, 1)) {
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

#ifdef BINIMUS_FILL_SSE2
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
#ifdef BINIMUS_FILL_SSE2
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

} // namespace
} // namespace binimus::canvas
