#include "book.h"
#include "book_layout.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace binimus::content {
namespace {

// Textures are tiled into regions, so each is drawn on a torus: shapes
// that cross an edge are drawn again on the other side.
constexpr QSize kTexture(100, 80);

using ShapePainter = std::function<void(QPainter&)>;

QImage tiled(QSize size, QColor ground, const ShapePainter& paint) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            painter.save();
            painter.translate(dx * size.width(), dy * size.height());
            paint(painter);
            painter.restore();
        }
    painter.end();
    return image;
}

// The fill tool marks a region with this colour before laying a texture
// into it; a texture pixel of that colour would be mistaken for the mark.
QImage withoutMarkColour(QImage image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == kTextureMark)
                line[x] = qRgb(255, 224, 190);
    }
    return image;
}

QPainterPath star(QPointF centre, double outer, double inner, double turn = 0.0) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = turn - std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF p = centre + QPointF(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QImage stripes() {
    return tiled(kTexture, QColor(255, 250, 235), [](QPainter& p) {
        const QColor colours[] = {QColor(235, 50, 60), QColor(255, 170, 0), QColor(40, 150, 230),
                                  QColor(60, 180, 80)};
        p.setPen(Qt::NoPen);
        // Diagonal bands with a period of 20 along x repeat over 100 x 80.
        for (int i = -8; i < 8; ++i) {
            p.setBrush(colours[(i + 8) % 4]);
            const double x = i * 20.0;
            p.drawPolygon(QPolygonF(
                {QPointF(x, 0), QPointF(x + 10, 0), QPointF(x + 90, 80), QPointF(x + 80, 80)}));
        }
    });
}

QImage dots() {
    return tiled(kTexture, QColor(255, 225, 240), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        const QColor colours[] = {QColor(230, 30, 120), QColor(120, 60, 200), QColor(0, 170, 200)};
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col) {
                p.setBrush(colours[(row + col) % 3]);
                const double x = col * 20.0 + (row % 2) * 10.0 + 5.0;
                p.drawEllipse(QPointF(x, row * 20.0 + 10.0), 6.0, 6.0);
            }
    });
}

QImage checks() {
    return tiled(kTexture, QColor(255, 255, 255), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 10; ++col)
                if ((row + col) % 2 == 0) {
                    p.setBrush(row % 4 < 2 ? QColor(40, 160, 70) : QColor(250, 200, 20));
                    p.drawRect(QRectF(col * 10.0, row * 10.0, 10.0, 10.0));
                }
    });
}

QImage bricks() {
    return tiled(kTexture, QColor(235, 225, 210), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 4; ++row)
            for (int col = -1; col < 4; ++col) {
                const double x = col * 25.0 + (row % 2) * 12.5;
                p.setBrush((row * 3 + col) % 3 == 0 ? QColor(200, 70, 45) : QColor(180, 55, 35));
                p.drawRoundedRect(QRectF(x + 1.5, row * 20.0 + 1.5, 22.0, 17.0), 2.0, 2.0);
            }
    });
}

QImage waves() {
    return tiled(kTexture, QColor(220, 240, 255), [](QPainter& p) {
        const QColor colours[] = {QColor(20, 90, 200), QColor(0, 170, 200)};
        for (int row = 0; row < 4; ++row) {
            QPainterPath path;
            const double y0 = row * 20.0 + 10.0;
            path.moveTo(-10, y0);
            for (int x = -10; x <= 110; ++x)
                path.lineTo(x, y0 + 5.0 * std::sin(x * 2.0 * std::numbers::pi / 25.0));
            p.setPen(QPen(colours[row % 2], 5.0, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
    });
}

QImage stars() {
    return tiled(kTexture, QColor(30, 40, 110), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        const QColor colours[] = {QColor(255, 220, 40), QColor(255, 255, 255),
                                  QColor(255, 150, 60)};
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 4; ++col) {
                p.setBrush(colours[(row + col) % 3]);
                const QPointF c(col * 25.0 + (row % 2) * 12.5 + 6.0, row * 40.0 + 20.0);
                p.drawPath(star(c, 10.0, 4.5, (row + col) * 0.2));
            }
    });
}

} // namespace

void writeTextures(const QString& programDir) {
    const QString folder = programDir + book::layout::TexturesFolder;
    QDir(folder).removeRecursively();
    makeFolder(folder);
    const std::pair<const char*, QImage> textures[] = {
        {"1rayas", stripes()},    {"2puntos", dots()}, {"3cuadros", checks()},
        {"4ladrillos", bricks()}, {"5olas", waves()},  {"6estrellas", stars()}};
    for (const auto& [name, image] : textures)
        saveBmp24(QStringLiteral("%1/%2.bmp").arg(folder, QLatin1String(name)),
                  withoutMarkColour(image));
}

void writeBackground(const QString& programDir) {
    // Soft cream with pastel dots and little hearts: busy enough to be
    // cheerful, pale enough to sit behind every control.
    const QImage tile = tiled(QSize(64, 64), QColor(255, 248, 225), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 222, 230));
        p.drawEllipse(QPointF(12, 12), 5, 5);
        p.setBrush(QColor(215, 235, 255));
        p.drawEllipse(QPointF(44, 44), 5, 5);
        p.setBrush(QColor(220, 245, 215));
        p.drawEllipse(QPointF(46, 14), 3.5, 3.5);
        p.setBrush(QColor(240, 225, 255));
        p.drawEllipse(QPointF(14, 46), 3.5, 3.5);
    });
    saveGif(programDir + book::layout::BackgroundTileFile, withoutMarkColour(tile));
}

} // namespace binimus::content
