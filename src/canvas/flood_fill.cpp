#include "flood_fill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

private:
    uchar* bits_;
    qsizetype stride_;
    int width_;
    int height_;
};

// Runs of pixels whose colour equals a target, found four or eight pixels at
// a time: a fill is mostly a search for the ends of runs.

// First x in [x, end) whose colour differs from `target`; `end` if none.
int endOfRun(const Pixel* row, int x, int end, Pixel target) {
#ifdef __SSE2__
    const __m128i mask = _mm_set1_epi32(static_cast<int>(RgbMask));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(target));
    auto equal4 = [&](int at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
        return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(v, mask), wanted)));
    };
    for (; x + 8 <= end; x += 8) {
        const int low = equal4(x);
        const int high = equal4(x + 4);
        if ((low & high) != 0xF) {
            const int bits = low | (high << 4);
            return x + __builtin_ctz(~bits & 0xFF);
        }
    }
    if (x + 4 <= end) {
        const int bits = equal4(x);
        if (bits != 0xF)
            return x + __builtin_ctz(~bits & 0xF);
        x += 4;
    }
#endif
    while (x < end && (row[x] & RgbMask) == target)
        ++x;
    return x;
}

// Smallest l <= x such that every pixel of [l, x] has the target colour;
// x + 1 if pixel x itself differs.
int startOfRun(const Pixel* row, int x, Pixel target) {
#ifdef __SSE2__
    const __m128i mask = _mm_set1_epi32(static_cast<int>(RgbMask));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(target));
    for (; x >= 3; x -= 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x - 3));
        const int bits =
            _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(v, mask), wanted)));
        if (bits != 0xF)
            return x - 3 + (32 - __builtin_clz(static_cast<unsigned>(~bits & 0xF)));
    }
#endif
    while (x >= 0 && (row[x] & RgbMask) == target)
        --x;
    return x + 1;
}

// First x in [x, end) with the target colour; `end` if none.
int nextOfColour(const Pixel* row, int x, int end, Pixel target) {
#ifdef __SSE2__
    const __m128i mask = _mm_set1_epi32(static_cast<int>(RgbMask));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(target));
    for (; x + 4 <= end; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const int bits =
            _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(v, mask), wanted)));
        if (bits != 0)
            return x + __builtin_ctz(static_cast<unsigned>(bits));
    }
#endif
    while (x < end && (row[x] & RgbMask) != target)
        ++x;
    return x;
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
};

// The region of the surface fill painted with one colour.
struct SolidSurface : SameColour {
    Pixel fill;
    Bounds bounds;
    void paint(int y, Pixel* row, int x1, int x2) {
        std::fill(row + x1, row + x2, fill);
        bounds.add(y, x1, x2 - 1);
    }
};

// The region of the surface fill, set aside for the texture: each run is
// flipped in its lowest colour bit (so it leaves the region and the old
// pixel can still be told) and remembered for the texture pass.
struct MarkedSurface : SameColour {
    struct Run {
        int y;
        int x1;
        int x2; // one past the last pixel
    };
    std::vector<Run> runs;
    void paint(int y, Pixel* row, int x1, int x2) {
        for (int x = x1; x < x2; ++x)
            row[x] ^= 1u;
        runs.push_back({y, x1, x2});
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

// A run of row y - dy spanning x1..x2 (inclusive) whose neighbours in row y
// are still to be scanned.
struct Segment {
    int y;
    int x1;
    int x2;
    int dy;
};

// The span fill: each run of the region is found by scanning its row both
// ways from a pixel known to be inside, painted at once, and the rows above
// and below it are queued on an explicit stack. Only the parts of a run
// that stick out past the run it came from are looked at again in that row.
// The region must drop out as it is painted (see the region types above).
template <class Region> void spanFill(const Rows& rows, QPoint seed, Region& region) {
    const int width = rows.width();
    const int height = rows.height();
    std::vector<Segment> stack;
    stack.reserve(64);
    {
        const int y = seed.y();
        Pixel* row = rows[y];
        const int left = region.runStart(y, row, seed.x());
        const int right = region.runEnd(y, row, seed.x(), width);
        region.paint(y, row, left, right);
        if (y + 1 < height)
            stack.push_back({y + 1, left, right - 1, 1});
        if (y > 0)
            stack.push_back({y - 1, left, right - 1, -1});
    }
    while (!stack.empty()) {
        const Segment s = stack.back();
        stack.pop_back();
        Pixel* row = rows[s.y];
        int x = s.x1;
        int left = x;
        if (region.inside(s.y, row, x))
            left = region.runStart(s.y, row, x);
        else
            left = x = region.next(s.y, row, x + 1, s.x2 + 1);
        while (x <= s.x2) {
            const int right = region.runEnd(s.y, row, x, width);
            region.paint(s.y, row, left, right);
            const int onward = s.y + s.dy;
            if (onward >= 0 && onward < height)
                stack.push_back({onward, left, right - 1, s.dy});
            // Where the run reaches past the one it came from, the row
            // behind it has not been scanned there yet.
            const int back = s.y - s.dy;
            if (left < s.x1)
                stack.push_back({back, left, s.x1 - 1, -s.dy});
            if (right - 1 > s.x2)
                stack.push_back({back, s.x2 + 1, right - 1, -s.dy});
            left = x = region.next(s.y, row, right + 1, s.x2 + 1);
        }
    }
}

bool contains(const QImage& image, QPoint p) {
    return p.x() >= 0 && p.y() >= 0 && p.x() < image.width() && p.y() < image.height();
}

// Lays the sample, tiled from the image's origin, into the marked runs and
// returns the box of the pixels that now differ from before.
QRect layTexture(const Rows& rows, const std::vector<MarkedSurface::Run>& runs,
                 const QImage& tile) {
    const int tileWidth = tile.width();
    const int tileHeight = tile.height();
    Bounds bounds;
    for (const MarkedSurface::Run& run : runs) {
        Pixel* target = rows[run.y] + run.x1;
        const auto* source = reinterpret_cast<const Pixel*>(tile.constScanLine(run.y % tileHeight));
        const int start = run.x1 % tileWidth;
        const int count = run.x2 - run.x1;
        // A sample pixel may equal the old one: only pixels that really
        // change count for the box, and only runs that could widen it are
        // looked at pixel by pixel.
        if (!bounds.contains(run.y, run.x1, run.x2 - 1)) {
            auto changes = [&](int i) {
                return source[(start + i) % tileWidth] != (target[i] ^ 1u);
            };
            int first = 0;
            while (first < count && !changes(first))
                ++first;
            if (first < count) {
                int last = count - 1;
                while (!changes(last))
                    --last;
                bounds.add(run.y, run.x1 + first, run.x1 + last);
            }
        }
        int done = 0;
        int from = start;
        while (done < count) {
            const int chunk = std::min(count - done, tileWidth - from);
            std::memcpy(target + done, source + from,
                        static_cast<std::size_t>(chunk) * sizeof(Pixel));
            done += chunk;
            from = 0;
        }
    }
    return bounds.rect();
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
    // The canvas is opaque: the sample's alpha is dropped.
    const QImage tile = sample.format() == QImage::Format_RGB32
                            ? sample
                            : sample.convertToFormat(QImage::Format_RGB32);
    const Rows rows(image);
    MarkedSurface region;
    region.target = rows[seed.y()][seed.x()] & RgbMask;
    spanFill(rows, seed, region);
    return layTexture(rows, region.runs, tile);
}

} // namespace binimus::canvas
