#include "raster.h"

#include <QPainter>
#include <cmath>

namespace binimus::canvas {

namespace {

// Whole pixel holding a coordinate; far-off values are clamped, never
// overflowed (a stroke may start well outside the page).
int pixelIndex(double coordinate) {
    constexpr double limit = 1 << 30;
    if (!(coordinate > -limit))
        return -(1 << 30);
    if (!(coordinate < limit))
        return 1 << 30;
    return static_cast<int>(std::floor(coordinate));
}

QColor toQColor(Colour colour) {
    return QColor::fromRgb(toQRgb(colour));
}

// The pixels a shape with this bounding box may touch once the pen is laid
// around its outline: half the pen on each side, and one pixel more for the
// rasteriser's rounding.
QRect touchedBy(const QRectF& shape, int penWidth, const QImage& image) {
    const int margin = (penWidth + 1) / 2 + 1;
    const QRect box(
        QPoint(pixelIndex(shape.left()) - margin, pixelIndex(shape.top()) - margin),
        QPoint(pixelIndex(shape.right()) + 1 + margin, pixelIndex(shape.bottom()) + 1 + margin));
    return box.intersected(image.rect());
}

} // namespace

QRect drawLine(QImage& image, QPointF from, QPointF to, Colour colour, int penWidth) {
    if (image.isNull())
        return {};
    if (from == to)
        return drawDot(image, from, colour, penWidth);
    QPainter painter(&image);
    painter.setPen(QPen(toQColor(colour), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
    return touchedBy(QRectF(from, to).normalized(), penWidth, image);
}

QRect drawCircle(QImage& image, QPointF centre, double radius, Colour colour, int penWidth,
                 std::optional<Colour> fill) {
    if (image.isNull())
        return {};
    QPainter painter(&image);
    painter.setPen(QPen(toQColor(colour), penWidth));
    if (fill)
        painter.setBrush(toQColor(*fill));
    painter.drawEllipse(centre, radius, radius);
    const double r = std::abs(radius);
    return touchedBy(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), penWidth, image);
}

QRect drawDot(QImage& image, QPointF at, Colour colour, int penWidth) {
    if (image.isNull())
        return {};
    QPainter painter(&image);
    if (penWidth <= 1) {
        const QRect pixel(pixelIndex(at.x()), pixelIndex(at.y()), 1, 1);
        painter.fillRect(pixel, toQColor(colour));
        return pixel.intersected(image.rect());
    }
    const double half = penWidth / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(colour));
    painter.drawEllipse(QRectF(at.x() - half, at.y() - half, penWidth, penWidth));
    return touchedBy(QRectF(at, at), penWidth, image);
}

Colour pixelAt(const QImage& image, QPointF at) {
    const int x = pixelIndex(at.x());
    const int y = pixelIndex(at.y());
    if (!image.valid(x, y))
        return InvalidColour;
    return fromQRgb(image.pixel(x, y));
}

} // namespace binimus::canvas
