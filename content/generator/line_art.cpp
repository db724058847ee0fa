#include "book.h"
#include "colour.h"
#include "flood_fill.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <vector>

namespace binimus::content {
namespace {

constexpr double kFar = 1e12;

// Squared distance along one line to the nearest point whose value is 0,
// as the lower envelope of parabolas (Felzenszwalb and Huttenlocher); `f`
// holds 0 at the points and kFar (or an earlier pass's result) elsewhere.
void squaredDistance1d(const std::vector<double>& f, std::vector<double>& out, std::vector<int>& v,
                       std::vector<double>& z) {
    const int n = static_cast<int>(f.size());
    const auto at = [](auto& vec, int i) -> decltype(auto) {
        return vec[static_cast<size_t>(i)];
    };
    int k = 0;
    at(v, 0) = 0;
    at(z, 0) = -std::numeric_limits<double>::infinity();
    at(z, 1) = std::numeric_limits<double>::infinity();
    const auto meet = [&](int q, int p) {
        return ((at(f, q) + q * q) - (at(f, p) + p * p)) / (2.0 * (q - p));
    };
    for (int q = 1; q < n; ++q) {
        // z[0] is minus infinity, so this stops at k = 0 at the latest.
        double s = meet(q, at(v, k));
        while (s <= at(z, k)) {
            --k;
            s = meet(q, at(v, k));
        }
        ++k;
        at(v, k) = q;
        at(z, k) = s;
        at(z, k + 1) = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (at(z, k + 1) < q)
            ++k;
        const int p = at(v, k);
        at(out, q) = (q - p) * (q - p) + at(f, p);
    }
}

// The squared Euclidean distance of every pixel to the nearest `target`
// pixel (kFar or more when there is none), row-major over w x h.
std::vector<double> squaredDistanceTo(const std::vector<char>& target, int w, int h) {
    std::vector<double> d(target.size());
    for (size_t i = 0; i < target.size(); ++i)
        d[i] = target[i] ? 0.0 : kFar;
    const int longest = std::max(w, h);
    std::vector<double> f, out(static_cast<size_t>(longest));
    std::vector<int> v(static_cast<size_t>(longest));
    std::vector<double> z(static_cast<size_t>(longest) + 1);
    for (int x = 0; x < w; ++x) {
        f.assign(static_cast<size_t>(h), 0.0);
        for (int y = 0; y < h; ++y)
            f[static_cast<size_t>(y)] = d[static_cast<size_t>(y) * w + x];
        out.resize(f.size());
        squaredDistance1d(f, out, v, z);
        for (int y = 0; y < h; ++y)
            d[static_cast<size_t>(y) * w + x] = out[static_cast<size_t>(y)];
    }
    for (int y = 0; y < h; ++y) {
        f.assign(d.begin() + static_cast<std::ptrdiff_t>(y) * w,
                 d.begin() + static_cast<std::ptrdiff_t>(y + 1) * w);
        out.resize(f.size());
        squaredDistance1d(f, out, v, z);
        std::copy(out.begin(), out.end(), d.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    return d;
}

} // namespace

QImage thresholdToLineArt(const QImage& image) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage result(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            out[x] = qGray(in[x]) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return result;
}

bool isPureBlackAndWhite(const QImage& image) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = line[x] & 0xFFFFFFu;
            if (colour != 0 && colour != 0xFFFFFFu)
                return false;
        }
    }
    return true;
}

bool hasWhiteBorder(const QImage& image, int margin) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const bool inMargin = x < margin || y < margin || x >= source.width() - margin ||
                                  y >= source.height() - margin;
            if (inMargin && (source.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                return false;
        }
    return true;
}

std::vector<int> closedRegionSizes(const QImage& image) {
    // Measured with the bucket the child uses: each white area is filled as
    // a press would fill it, and the box it changed says whether the fill
    // reached the picture's edge. The area is counted in that box and then
    // set apart, so the next fill's count sees only its own pixels.
    QImage work = image.convertToFormat(QImage::Format_RGB32);
    const QRect inner = work.rect().adjusted(1, 1, -1, -1);
    const QRgb red = toQRgb(colours::Red) & 0xFFFFFFu;
    std::vector<int> sizes;
    for (int y = 0; y < work.height(); ++y)
        for (int x = 0; x < work.width(); ++x) {
            // Read through the image each time: the first fill may detach it.
            const auto* line = reinterpret_cast<const QRgb*>(work.constScanLine(y));
            if ((line[x] & 0xFFFFFFu) != 0xFFFFFFu)
                continue;
            const QRect filled = canvas::floodFillSurface(work, {x, y}, colours::Red);
            int area = 0;
            for (int fy = filled.top(); fy <= filled.bottom(); ++fy) {
                auto* row = reinterpret_cast<QRgb*>(work.scanLine(fy));
                for (int fx = filled.left(); fx <= filled.right(); ++fx)
                    if ((row[fx] & 0xFFFFFFu) == red) {
                        row[fx] = qRgb(0, 0, 255);
                        ++area;
                    }
            }
            if (inner.contains(filled))
                sizes.push_back(area);
        }
    return sizes;
}

int countClosedRegions(const QImage& image) {
    return static_cast<int>(closedRegionSizes(image).size());
}

double thinInkShare(const QImage& image, int width) {
    // An opening: ink that no all-ink width x width square covers, nor the
    // diamond of the same reach turned 45 degrees (so that slanted strokes
    // are measured across, as upright ones are), is thinner than `width`.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const int w = source.width();
    const int h = source.height();
    if (width < 1 || w < width || h < width)
        return 0.0;
    std::vector<char> ink(static_cast<size_t>(w) * h, 0);
    int total = 0;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const bool black = (line[x] & 0xFFFFFFu) != 0xFFFFFFu;
            ink[static_cast<size_t>(y) * w + x] = black;
            total += black;
        }
    }
    if (total == 0)
        return 0.0;
    const auto at = [&](const std::vector<char>& v, int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && v[static_cast<size_t>(y) * w + x];
    };
    // The two shapes as offsets from an anchor pixel.
    std::vector<QPoint> square;
    for (int dy = 0; dy < width; ++dy)
        for (int dx = 0; dx < width; ++dx)
            square.emplace_back(dx, dy);
    std::vector<QPoint> diamond;
    const int reach = width / 2;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (std::abs(dx) + std::abs(dy) <= reach)
                diamond.emplace_back(dx, dy);
    std::vector<char> kept(static_cast<size_t>(w) * h, 0);
    for (const std::vector<QPoint>* shape : {&square, &diamond})
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool full = true;
                for (const QPoint& d : *shape)
                    if (!at(ink, x + d.x(), y + d.y())) {
                        full = false;
                        break;
                    }
                if (full)
                    for (const QPoint& d : *shape)
                        kept[static_cast<size_t>(y + d.y()) * w + x + d.x()] = 1;
            }
    int thin = 0;
    for (size_t i = 0; i < ink.size(); ++i)
        thin += ink[i] && !kept[i];
    return static_cast<double>(thin) / total;
}

} // namespace binimus::content

namespace binimus::content {

int strokeWidthHeld(const QImage& image, double share) {
    int width = 1;
    while (width < 12 && thinInkShare(image, width + 1) <= share)
        ++width;
    return width;
}

std::vector<int> sliverSizes(const QImage& image, int minArea, int width, double narrowShare) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const int w = source.width();
    const int h = source.height();
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<char> ink(n, 0);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x)
            ink[static_cast<size_t>(y) * w + x] = (line[x] & 0xFFFFFFu) != 0xFFFFFFu;
    }
    // An opening by a disc `width` pixels across: the disc's centres are
    // the white pixels farther than its radius from all ink, and the area
    // it reaches is every pixel within the radius of such a centre. A disc
    // holds no ink, so it lies in one region.
    const double radius = (width - 1) / 2.0;
    const double reach = radius * radius;
    const std::vector<double> toInk = squaredDistanceTo(ink, w, h);
    std::vector<char> centre(n, 0);
    for (size_t i = 0; i < n; ++i)
        centre[i] = !ink[i] && toInk[i] > reach;
    const std::vector<double> toCentre = squaredDistanceTo(centre, w, h);

    // The white areas a fill reaches (4-connected), each measured whole.
    std::vector<char> seen(n, 0);
    std::vector<int> slivers;
    std::deque<int> queue;
    for (size_t start = 0; start < n; ++start) {
        if (ink[start] || seen[start])
            continue;
        seen[start] = 1;
        queue.push_back(static_cast<int>(start));
        int area = 0;
        int wide = 0;
        bool open = false;
        while (!queue.empty()) {
            const int i = queue.front();
            queue.pop_front();
            const int x = i % w;
            const int y = i / w;
            ++area;
            wide += toCentre[static_cast<size_t>(i)] <= reach;
            open = open || x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& p : next) {
                if (p[0] < 0 || p[1] < 0 || p[0] >= w || p[1] >= h)
                    continue;
                const size_t j = static_cast<size_t>(p[1]) * w + p[0];
                if (!ink[j] && !seen[j]) {
                    seen[j] = 1;
                    queue.push_back(static_cast<int>(j));
                }
            }
        }
        if (!open && area >= minArea && area - wide > narrowShare * area)
            slivers.push_back(area);
    }
    return slivers;
}

} // namespace binimus::content
