#include "enlarged_picture.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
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
    const int k = static_cast<int>(whole);
    // A band of rows at a time, so that the repeated copy stays small
    // whatever the page's size.
    const int bandRows = std::max(1, (1 << 18) / std::max(1, source.width() * k * k));
    const QPoint shift = target.topLeft() - source.topLeft();
    for (int top = source.top(); top <= source.bottom(); top += bandRows) {
        const QRect band(source.left(), top, source.width(),
                         std::min(bandRows, source.bottom() + 1 - top));
        // One pixel more on every side, so that smoothing at the band's edge
        // sees the same neighbours as it does when the whole picture is drawn.
        const QRect around = band.adjusted(-1, -1, 1, 1).intersected(picture.rect());
        if (around.isEmpty())
            continue;
        QImage repeated = picture.copy(around).scaled(around.size() * k, Qt::IgnoreAspectRatio,
                                                      Qt::FastTransformation);
        repeated.setDevicePixelRatio(k);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(band.translated(shift) & target, Qt::IntersectClip);
        painter.drawImage(around.topLeft() + shift, repeated);
        painter.restore();
    }
}

} // namespace binimus
