#include "picture_file.h"

#include "platform_error.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace binimus {

QImage loadPicture(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw PlatformError(QStringLiteral("File not found"));
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    if (picture.isNull() || picture.width() == 0 || picture.height() == 0)
        throw PlatformError(QStringLiteral("Invalid picture"));
    // Keep transparency (icons) so a picture can lie on its control's colour.
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
}

void savePictureBmp(const QImage& picture, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw PlatformError(file.errorString());
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&file, "BMP")) {
        file.cancelWriting();
        throw PlatformError(QStringLiteral("Could not write the picture"));
    }
    if (!file.commit())
        throw PlatformError(file.errorString());
}

} // namespace binimus
