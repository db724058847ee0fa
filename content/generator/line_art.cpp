#include "book.h"
#include "colour.h"
#include "flood_fill.h"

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
    // Counted with the bucket the child uses: each white area is filled as
    // a press would fill it, and the box it changed says whether the fill
    // reached the picture's edge.
    QImage work = image.convertToFormat(QImage::Format_RGB32);
    const QRect inner = work.rect().adjusted(1, 1, -1, -1);
    int regions = 0;
    for (int y = 0; y < work.height(); ++y)
        for (int x = 0; x < work.width(); ++x) {
            // Read through the image each time: the first fill may detach it.
            const auto* line = reinterpret_cast<const QRgb*>(work.constScanLine(y));
            if ((line[x] & 0xFFFFFFu) != 0xFFFFFFu)
                continue;
            const QRect filled = canvas::floodFillSurface(work, {x, y}, colours::Red);
            if (inner.contains(filled))
                ++regions;
        }
    return regions;
}

} // namespace binimus::content
