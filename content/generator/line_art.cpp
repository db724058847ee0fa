/*
 * Turns a rendered picture into pure black-and-white line art and checks whether a picture is pure
 * black and white. Both functions first convert to RGB32, so any input format is read as one
 * 32-bit pixel per column.
 */
#include "book.h"

namespace binimus::content {

QImage thresholdToLineArt(const QImage& image) {
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage result(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        // The cut is at qGray 128: 127 or below becomes black. Pure red (255, 0, 0) has a qGray of
        // 87, so it turns black.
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
            // Masking off the top byte ignores alpha, so only the colour decides.
            const QRgb colour = line[x] & 0xFFFFFFu;
            if (colour != 0 && colour != 0xFFFFFFu)
                return false;
        }
    }
    return true;
}

} // namespace binimus::content
