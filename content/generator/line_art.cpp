#include "book.h"
#include "colour.h"
#include "flood_fill.h"

#include <algorithm>
#include <vector>

namespace binimus::content {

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
