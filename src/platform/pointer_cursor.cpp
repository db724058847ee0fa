#include "pointer_cursor.h"

#include "enlarged_picture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace binimus {

QImage pointerPicture(const QImage& image, const QImage& mask) {
    if (image.isNull() || image.size() != mask.size())
        return {};
    QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // A set mask bit is white: the screen shows through there. A
            // pointer here cannot invert the screen, so an image pixel under
            // a set bit is dropped too.
            const bool transparent = qGray(mask.pixel(x, y)) >= 128;
            row[x] = transparent ? qRgba(0, 0, 0, 0) : (row[x] | 0xFF000000u);
        }
    }
    return picture;
}

namespace {

// The pointer drawn as large as the rest of an enlarged screen, with its
// outline kept whole, in a picture that says how much larger it is.
QImage atScreenScale(const QImage& picture) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal factor = screen ? screen->devicePixelRatio() : 1.0;
    if (factor <= 1.0)
        return picture;
    QImage larger((QSizeF(picture.size()) * factor).toSize(), QImage::Format_ARGB32_Premultiplied);
    larger.fill(Qt::transparent);
    larger.setDevicePixelRatio(factor);
    QPainter painter(&larger);
    drawEnlarged(painter, picture.rect(), picture, picture.rect());
    return larger;
}

} // namespace

QCursor cursorFromLayers(const QImage& image, const QImage& mask, QPoint hotSpot) {
    const QImage picture = pointerPicture(image, mask);
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(atScreenScale(picture)), hotSpot.x(), hotSpot.y());
}

} // namespace binimus
