#include "window_design.h"

#include "control.h"
#include "display_scale.h"
#include "picture_file.h"
#include "platform_error.h"

#include <QImageReader>

namespace binimus {

QImage designPicture(const QString& name) {
    try {
        return loadPicture(QStringLiteral(":/design/") + name);
    } catch (const PlatformError&) {
        return {};
    }
}

QImage sharpDesignPicture(const QString& baseName) {
    const int scale = sharpPictureScale();
    if (scale <= 1)
        return {};
    // Named as PNG with no guessing: a reader left to guess loads every
    // image plugin installed, and their libraries, before its own PNG reader.
    QImageReader reader(QStringLiteral(":/design/%1@%2x.png").arg(baseName).arg(scale), "png");
    reader.setAutoDetectImageFormat(false);
    QImage larger = reader.read();
    // Stored in few colours to read fast; painted often, so converted once.
    if (larger.format() == QImage::Format_Indexed8)
        larger.convertTo(larger.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                  : QImage::Format_RGB32);
    larger.setDevicePixelRatio(scale);
    return larger;
}

void place(Control& control, float left, float top, float width, float height) {
    control.setLeft(left);
    control.setTop(top);
    control.setWidth(width);
    control.setHeight(height);
}

} // namespace binimus
