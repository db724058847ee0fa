#pragma once

#include <QImage>
#include <QString>

namespace binimus {

// Loads a BMP, GIF (first frame) or icon file. Throws PlatformError ("File
// not found", "Invalid picture") when it cannot; a picture of zero width or
// height counts as invalid.
QImage loadPicture(const QString& path);

// Writes a picture as a 24-bit BMP file. The file is written beside its final
// name and then renamed over it, so a failed save never leaves a truncated
// file nor destroys the one that was there. Throws PlatformError on failure.
void savePictureBmp(const QImage& picture, const QString& path);

} // namespace binimus
