#include "book.h"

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

int countClosedRegions(const QImage& image) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const int width = source.width();
    const int height = source.height();
    std::vector<char> seen(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    auto isWhite = [&](int x, int y) { return (source.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu; };
    std::vector<QPoint> stack;
    int regions = 0;
    for (int startY = 0; startY < height; ++startY)
        for (int startX = 0; startX < width; ++startX) {
            const size_t start = static_cast<size_t>(startY) * width + startX;
            if (seen[start] || !isWhite(startX, startY))
                continue;
            bool touchesEdge = false;
            seen[start] = 1;
            stack.push_back({startX, startY});
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                if (p.x() == 0 || p.y() == 0 || p.x() == width - 1 || p.y() == height - 1)
                    touchesEdge = true;
                const QPoint next[] = {
                    {p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}};
                for (const QPoint& n : next) {
                    if (n.x() < 0 || n.y() < 0 || n.x() >= width || n.y() >= height)
                        continue;
                    const size_t index = static_cast<size_t>(n.y()) * width + n.x();
                    if (!seen[index] && isWhite(n.x(), n.y())) {
                        seen[index] = 1;
                        stack.push_back(n);
                    }
                }
            }
            if (!touchesEdge)
                ++regions;
        }
    return regions;
}

} // namespace binimus::content
