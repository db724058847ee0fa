#pragma once

#include <QImage>
#include <QString>

namespace binimus {

// Limits on a picture the book loads: a damaged or hostile header must not
// make the program reserve gigabytes. 16 Mi pixels (64 MiB decoded) is far
// above any page, logo, palette, texture or tile of a book.
inline constexpr int MaxPictureSide = 16384;
inline constexpr qint64 MaxPicturePixels = 16 * 1024 * 1024;
inline constexpr qint64 MaxPictureFileBytes = 128 * 1024 * 1024;

// Loads a BMP, GIF (first frame) or icon file. Throws PlatformError ("File
// not found", "Invalid picture") when it cannot. Only a complete picture
// loads: a truncated file, one that decodes only in part, one larger than
// the limits above, or one of zero width or height counts as invalid.
QImage loadPicture(const QString& path);

// A picture's larger drawing for enlarged screens, beside it: "name@2x.gif"
// for "name.gif" (the naming Qt uses for its own larger pictures).
inline QString sharpPictureFile(const QString& file, int scale) {
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return file.left(dot) + QStringLiteral("@%1x").arg(scale) + file.mid(dot);
}

// Writes a picture as a 24-bit BMP file. The file is written beside its final
// name and then renamed over it, so a failed save never leaves a truncated
// file nor destroys the one that was there. Throws PlatformError on failure.
void savePictureBmp(const QImage& picture, const QString& path);

} // namespace binimus
