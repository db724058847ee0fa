#include "enlarged_picture.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace binimus {

void drawEnlarged(QPainter& painter, const QRect& target, const QImage& picture,
                  const QRect& source) {
    const double factor = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double whole = std::ceil(factor - 1e-9);
    if (whole - factor < 1e-9) {
        painter.drawImage(target, picture, source);
        return;
    }
    // One pixel more on every side, so that smoothing at the part's edge sees
    // the same neighbours as it does when the whole picture is drawn.
    const QRect around = source.adjusted(-1, -1, 1, 1).intersected(picture.rect());
    if (around.isEmpty())
        return;
    const int k = static_cast<int>(whole);
    QImage repeated = picture.copy(around).scaled(around.size() * k, Qt::IgnoreAspectRatio,
                                                  Qt::FastTransformation);
    repeated.setDevicePixelRatio(k);
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target.topLeft() + (around.topLeft() - source.topLeft()), repeated);
    painter.restore();
}

} // namespace binimus
