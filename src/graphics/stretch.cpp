/*
 * Resizes a picture to a target size the way the numbered stretch modes do, computing each target
 * pixel from the block of source pixels that maps onto it. stretchPicture converts the source to
 * RGB32, then for every target pixel asks sourceSpan for the source column and row ranges. It
 * hands those ranges to combine, which applies the mode. The span arithmetic is done in 64 bits,
 * so the products of large sizes do not overflow.
 */
#include "stretch.h"

#include <array>
#include <cstdint>

namespace binimus::graphics {

namespace {

// The source pixels first..last (inclusive) along one axis that fall on
// target pixel t.
struct Span {
    int first;
    int last;
};

// For example, with 10 source pixels onto 4, t=1 gives first=(10+3)/4=3 and end=(20+3)/4=5, so the
// span is 3..4.
Span sourceSpan(int t, int sourceLength, int targetLength) {
    const auto s = static_cast<std::int64_t>(sourceLength);
    const auto n = static_cast<std::int64_t>(targetLength);
    // s' falls on t when t <= s' * n / s < t + 1, i.e. from ceil(t * s / n)
    // up to, not including, ceil((t + 1) * s / n).
    std::int64_t first = (t * s + n - 1) / n;
    std::int64_t end = ((t + 1) * s + n - 1) / n;
    // When the picture grows, no source pixel may land on t, and the pixel at floor(t*s/n) is used
    // alone. With s=2, n=5, t=1: first=1 and end=1, so the span becomes 0..0.
    if (first >= end) {
        first = t * s / n;
        end = first + 1;
    }
    return {static_cast<int>(first), static_cast<int>(end - 1)};
}

QRgb combine(const QImage& source, Span xs, Span ys, int mode) {
    const QRgb firstPixel = source.pixel(xs.first, ys.first) | 0xFF000000u;
    // ColourOnColour keeps only the span's top-left pixel.
    if (mode == ColourOnColour)
        return firstPixel;
    if (mode == Halftone) {
        std::array<std::uint64_t, 3> sum{};
        std::uint64_t count = 0;
        for (int y = ys.first; y <= ys.last; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = xs.first; x <= xs.last; ++x) {
                sum[0] += static_cast<std::uint64_t>(qRed(row[x]));
                sum[1] += static_cast<std::uint64_t>(qGreen(row[x]));
                sum[2] += static_cast<std::uint64_t>(qBlue(row[x]));
                ++count;
            }
        }
        // Rounds to nearest by adding half the count before dividing. The count is at least 1,
        // since every span holds one pixel or more.
        auto mean = [count](std::uint64_t total) {
            return static_cast<int>((total + count / 2) / count);
        };
        return qRgb(mean(sum[0]), mean(sum[1]), mean(sum[2]));
    }
    const bool orMode = mode == WhiteOnBlack;
    // OR starts from black and AND from white, the identity of each operation, so a one-pixel span
    // returns that pixel. Alpha is forced to 0xFF before each AND so the result stays opaque.
    QRgb result = orMode ? 0xFF000000u : 0xFFFFFFFFu;
    for (int y = ys.first; y <= ys.last; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = xs.first; x <= xs.last; ++x)
            result = orMode ? (result | row[x]) : (result & (row[x] | 0xFF000000u));
    }
    return result;
}

} // namespace

QImage stretchPicture(const QImage& source, QSize size, int mode) {
    QImage target(size, QImage::Format_RGB32);
    if (target.isNull())
        return target;
    // A null or empty source gives an all-black target of the requested size.
    if (source.isNull() || source.width() <= 0 || source.height() <= 0) {
        target.fill(Qt::black);
        return target;
    }
    // A mode out of range, such as 0 or 5, is treated as BlackOnWhite.
    if (mode < BlackOnWhite || mode > Halftone)
        mode = BlackOnWhite;
    // Converting first lets combine read every scan line as QRgb whatever the source's format.
    const QImage pixels = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const Span ys = sourceSpan(y, pixels.height(), size.height());
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = combine(pixels, sourceSpan(x, pixels.width(), size.width()), ys, mode);
    }
    return target;
}

} // namespace binimus::graphics
