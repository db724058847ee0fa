#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace binimus::canvas {

// A still copy of a picture kept as runs of equal pixels. A coloured page is
// mostly large areas of one colour, so a copy costs a small part of the
// picture's own size; a picture that would not shrink (noise) is kept as a
// plain copy instead. Packing reads the picture only, so the picture it was
// taken from is never detached or copied.
class PackedImage {
public:
    PackedImage() = default;
    explicit PackedImage(const QImage& image);

    bool isNull() const { return size_.isEmpty(); }
    QSize size() const { return size_; }
    // The picture as it was when packed.
    QImage unpack() const;
    // The memory the copy keeps, in bytes.
    std::size_t bytesHeld() const;

private:
    struct Run {
        std::uint32_t length;
        QRgb pixel;
    };
    QSize size_;
    QImage::Format format_ = QImage::Format_RGB32;
    std::vector<Run> runs_;
    QImage plain_; // used instead of runs when they would not be smaller
};

} // namespace binimus::canvas
