#pragma once

#include "bit_plane_fill.h"
#include "fill/basics.h"

namespace binimus::canvas {
namespace {

// Runs of pixels whose colour equals a target, found eight pixels at a
// time: a fill is mostly a search for the ends of short runs, and one mask
// of eight answers it without a branch per pixel.

#ifdef BINIMUS_FILL_SSE2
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
#ifdef BINIMUS_FILL_SSE2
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
#ifdef BINIMUS_FILL_SSE2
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
#ifdef BINIMUS_FILL_SSE2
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
#ifdef BINIMUS_FILL_SSE2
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
#ifdef BINIMUS_FILL_SSE2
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

#ifdef BINIMUS_FILL_SSE2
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
#ifdef BINIMUS_FILL_SSE2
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
#ifdef BINIMUS_FILL_SSE2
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

} // namespace
} // namespace binimus::canvas
