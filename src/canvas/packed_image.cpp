/*
 * Packs a picture into runs of equal pixels that carry on across row ends, and unpack rebuilds it.
 * Only 32-bit formats are run-coded. Other formats, and any picture whose runs would outgrow its
 * pixels, are kept as a deep copy in plain_, which unpack returns and bytesHeld measures.
 */
#include "packed_image.h"

#include <algorithm>

namespace binimus::canvas {

namespace {

bool is32Bit(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

PackedImage::PackedImage(const QImage& image) : size_(image.size()), format_(image.format()) {
    if (image.isNull())
        return;
    if (!is32Bit(format_)) {
        plain_ = image.copy();
        return;
    }
    const std::size_t pixels = static_cast<std::size_t>(image.width()) * image.height();
    // Give up on runs as soon as they would cost more than the plain copy.
    const std::size_t runLimit = pixels * sizeof(QRgb) / sizeof(Run);
    const int width = image.width();
    Run current{0, 0};
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < width) {
            // A run may go on from the row above.
            const QRgb pixel = row[x];
            int end = x + 1;
            while (end < width && row[end] == pixel)
                ++end;
            const auto length = static_cast<std::uint32_t>(end - x);
            // A span that starts a row joins the run left open by the row above when the colours
            // match, so a one-colour page is a single run.
            if (current.length != 0 && current.pixel == pixel) {
                current.length += length;
            } else {
                if (current.length != 0)
                    runs_.push_back(current);
                // The limit is tested before the new run opens; once it is reached the runs are
                // dropped and the picture is copied whole.
                if (runs_.size() >= runLimit) {
                    runs_ = {};
                    plain_ = image.copy();
                    return;
                }
                current = {length, pixel};
            }
            x = end;
        }
    }
    if (current.length != 0)
        runs_.push_back(current);
    runs_.shrink_to_fit();
}

QImage PackedImage::unpack() const {
    if (isNull() || !plain_.isNull())
        return plain_;
    QImage image(size_, format_);
    std::size_t run = 0;
    std::uint32_t left = runs_.empty() ? 0 : runs_[0].length;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        int x = 0;
        while (x < image.width()) {
            while (left == 0) {
                ++run;
                left = runs_[run].length;
            }
            // Runs are used up across row ends just as they were built: a run longer than the rest
            // of the row fills it and carries its remainder to the next row.
            const int span = static_cast<int>(
                std::min<std::uint32_t>(left, static_cast<std::uint32_t>(image.width() - x)));
            std::fill(row + x, row + x + span, runs_[run].pixel);
            x += span;
            left -= static_cast<std::uint32_t>(span);
        }
    }
    return image;
}

std::size_t PackedImage::bytesHeld() const {
    if (!plain_.isNull())
        return static_cast<std::size_t>(plain_.sizeInBytes());
    return runs_.capacity() * sizeof(Run);
}

} // namespace binimus::canvas
