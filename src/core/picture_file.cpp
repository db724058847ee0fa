#include "picture_file.h"

#include "file_system.h"
#include "platform_error.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace binimus {

namespace {

// Little-endian fields of a file held in memory; 0 past the end, which every
// caller has already ruled out by a size check.
struct Bytes {
    const QByteArray& data;
    qint64 size() const { return data.size(); }
    std::uint32_t u8(qint64 at) const {
        return at < size() ? static_cast<std::uint8_t>(data[static_cast<qsizetype>(at)]) : 0;
    }
    std::uint32_t u16(qint64 at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t u32(qint64 at) const { return u16(at) | u16(at + 2) << 16; }
};

// The decoders give back what they have of a truncated file and fill the rest
// with black; these checks walk the file's own structure and say whether
// everything that the first picture needs is there.

// GIF: every block up to the end of the first image's data.
bool gifFirstImageIsWhole(const Bytes& file) {
    if (file.size() < 13)
        return false;
    // The decoder draws on a canvas of the screen's size, cleared before the
    // first image: a screen past the size caps is refused before that.
    const std::uint32_t screenWidth = file.u16(6);
    const std::uint32_t screenHeight = file.u16(8);
    if (screenWidth > MaxPictureSide || screenHeight > MaxPictureSide ||
        qint64{screenWidth} * screenHeight > MaxPicturePixels)
        return false;
    qint64 at = 13;
    const std::uint32_t screenFlags = file.u8(10);
    if (screenFlags & 0x80)
        at += 3 * (qint64{2} << (screenFlags & 7));
    const auto skipSubBlocks = [&] {
        while (at < file.size()) {
            const std::uint32_t length = file.u8(at);
            ++at;
            if (length == 0)
                return true;
            at += length;
        }
        return false;
    };
    while (at < file.size()) {
        const std::uint32_t introducer = file.u8(at);
        if (introducer == 0x21) { // extension: label, then its sub-blocks
            at += 2;
            if (!skipSubBlocks())
                return false;
        } else if (introducer == 0x2C) { // image: descriptor, colour table, code size, data
            if (at + 11 > file.size())
                return false;
            const std::uint32_t imageFlags = file.u8(at + 9);
            at += 10;
            if (imageFlags & 0x80)
                at += 3 * (qint64{2} << (imageFlags & 7));
            ++at;
            return skipSubBlocks();
        } else {
            return false; // the trailer before any image, or no GIF block at all
        }
    }
    return false;
}

// Run-length coded BMP rows: the runs give every pixel of every row and
// the stream reaches its end-of-picture mark. A pixel no run gives (a row
// ended early, a jump, an early end) is left as whatever memory held: the
// same file would show differently each time it is read.
bool bmpRunsAreWhole(const Bytes& file, qint64 at, bool fourBit, qint64 width, qint64 rows) {
    qint64 row = 0;
    qint64 x = 0;
    while (at + 2 <= file.size() && row < rows) {
        const std::uint32_t count = file.u8(at);
        const std::uint32_t value = file.u8(at + 1);
        at += 2;
        if (count != 0) {
            x += count;
            continue;
        }
        if (value == 0 || value == 1) { // end of row, end of picture
            if (x < width)
                return false;
            ++row;
            x = 0;
            if (value == 1)
                return row == rows;
            continue;
        }
        if (value == 2)
            return false; // a jump over pixels it leaves unset
        x += value;
        const qint64 bytes = fourBit ? (value + 1) / 2 : value; // a literal run, word-aligned
        at += bytes + (bytes & 1);
    }
    // Every row given: the end-of-picture mark must follow.
    return row == rows && at + 2 <= file.size() && file.u8(at) == 0 && file.u8(at + 1) == 1;
}

// BMP: the pixel rows (or the coded runs) the header announces are all there.
bool bmpIsWhole(const Bytes& file) {
    if (file.size() < 26)
        return false;
    const qint64 headerSize = file.u32(14);
    qint64 width = 0;
    qint64 height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        width = file.u16(18);
        height = file.u16(20);
        bitsPerPixel = file.u16(24);
    } else if (headerSize >= 40 && file.size() >= 14 + 40) {
        width = static_cast<std::int32_t>(file.u32(18));
        height = static_cast<std::int32_t>(file.u32(22));
        bitsPerPixel = file.u16(28);
        compression = file.u32(30);
    } else {
        return false;
    }
    // A picture past the size caps is refused anyway; bounding the fields
    // first also keeps the row arithmetic below far from overflow.
    if (width <= 0 || height == 0 || width > MaxPictureSide || std::abs(height) > MaxPictureSide ||
        bitsPerPixel > 32)
        return false;
    const qint64 dataStart = std::max<qint64>(file.u32(10), 14 + headerSize);
    switch (compression) {
    case 0: // plain rows
    case 3: // rows with colour masks
    case 6: {
        const qint64 stride = (width * bitsPerPixel + 31) / 32 * 4;
        return dataStart + stride * std::abs(height) <= file.size();
    }
    case 1:
        return bmpRunsAreWhole(file, dataStart, false, width, std::abs(height));
    case 2:
        return bmpRunsAreWhole(file, dataStart, true, width, std::abs(height));
    default:
        return false;
    }
}

// Icons and cursors: every picture the directory lists lies inside the file.
bool iconIsWhole(const Bytes& file) {
    if (file.size() < 6)
        return false;
    const std::uint32_t count = file.u16(4);
    if (count == 0 || 6 + 16 * qint64{count} > file.size())
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const qint64 entry = 6 + 16 * qint64{i};
        if (qint64{file.u32(entry + 12)} + file.u32(entry + 8) > file.size())
            return false;
    }
    return true;
}

// The book's kinds of picture told by their first bytes. Naming the format
// to the reader keeps it from loading every image plugin installed (and
// their libraries) to ask each whether it knows the file.
QByteArray pictureFormat(const QByteArray& data) {
    const Bytes file{data};
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return "gif";
    if (data.startsWith("BM"))
        return "bmp";
    if (file.size() >= 6 && file.u16(0) == 0 && (file.u16(2) == 1 || file.u16(2) == 2))
        return file.u16(2) == 1 ? "ico" : "cur";
    return {};
}

bool isWhole(const QByteArray& format, const QByteArray& data) {
    const Bytes file{data};
    if (format == "gif")
        return gifFirstImageIsWhole(file);
    if (format == "bmp")
        return bmpIsWhole(file);
    if (format == "ico" || format == "cur")
        return iconIsWhole(file);
    return false; // the book's pictures are BMP, GIF and icon files only
}

bool withinCaps(QSize size) {
    return size.width() <= MaxPictureSide && size.height() <= MaxPictureSide &&
           qint64{size.width()} * size.height() <= MaxPicturePixels;
}

[[noreturn]] void invalidPicture() {
    throw PlatformError(QStringLiteral("Invalid picture"));
}

} // namespace

QImage loadPicture(const QString& path) {
    if (path.isEmpty())
        throw PlatformError(QStringLiteral("File not found"));
    // Read once: the checks and the decoder see the very same bytes.
    FileRead file = readFile(path, MaxPictureFileBytes);
    if (file.failure == FileRead::Failure::CannotOpen ||
        file.failure == FileRead::Failure::NotRegular)
        throw PlatformError(QStringLiteral("File not found"));
    if (!file)
        invalidPicture();
    QByteArray data = std::move(file.bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = pictureFormat(data);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    if (!isWhole(format, data))
        invalidPicture();
    // A header may announce any size: refuse a huge one before decoding.
    const QSize size = reader.size();
    if (size.isValid() && !withinCaps(size))
        invalidPicture();
    reader.setAllocationLimit(static_cast<int>(MaxPicturePixels * 4 / (1024 * 1024)) + 1);
    QImage picture = reader.read();
    // Not every header tells its size before decoding (a GIF's screen can be
    // larger than its first image), so the picture itself is held to the caps.
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0 ||
        !withinCaps(picture.size()))
        invalidPicture();
    // Keep transparency (icons) so a picture can lie on its control's colour.
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
}

void savePictureBmp(const QImage& picture, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        throw PlatformError(QStringLiteral("Could not write the picture"));
    writeFileAtomically(path, bytes);
}

} // namespace binimus
