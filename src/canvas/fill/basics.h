#pragma once

// What every part of the fill speaks in: 32-bit pixels, rows of them, the
// segments the span fill queues and the box of what it changed.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstddef>
#include <cstdint>

// The SSE2 paths. A build with BINIMUS_SIMD off defines BINIMUS_SCALAR_ONLY
// and runs the plain loops everywhere, as a machine without SSE2 does.
#if defined(__SSE2__) && !defined(BINIMUS_SCALAR_ONLY)
#define BINIMUS_FILL_SSE2 1
#include <emmintrin.h>
#endif

#define BINIMUS_INLINE inline __attribute__((always_inline))

namespace binimus::canvas {
// The fill's own parts, seen by flood_fill.cpp alone: internal linkage, as
// one translation unit, so the hot paths inline across these files.
namespace {

using Pixel = std::uint32_t;

// The colour bits of a pixel; the alpha byte never takes part in a compare.
constexpr Pixel RgbMask = 0x00FFFFFFu;
constexpr Pixel Opaque = 0xFF000000u;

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

// A run of row y - dy spanning x1..x2 (inclusive) whose neighbours in row y
// are still to be scanned.
struct Segment {
    int y;
    int x1;
    int x2;
    int dy;
};

} // namespace
} // namespace binimus::canvas
