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
// that cross an edge are drawn again on the other side, and every pattern's
// period divides the tile. Drawn without smoothing, so that no blended
// fringe colour sits between two flat ones.
constexpr QSize kTexture(100, 80);

using ShapePainter = std::function<void(QPainter&)>;

QImage tiled(QSize size, QColor ground, const ShapePainter& paint) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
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

// A pattern given pixel by pixel; `colourAt` must repeat with the tile.
QImage pixelPattern(QSize size, const std::function<QColor(int x, int y)>& colourAt) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, colourAt(x, y).rgb());
    return image;
}

QImage stripes() {
    // Diagonal bands: along x + y the pattern repeats every 20 pixels,
    // which divides both sides of the tile.
    return pixelPattern(kTexture, [](int x, int y) {
        const QColor colours[] = {QColor(235, 50, 60), QColor(255, 200, 0), QColor(40, 150, 230),
                                  QColor(60, 180, 80)};
        return colours[((x + y) % 20) / 5];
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
    // Four rows of waves, 20 apart, whose period of 25 divides the width.
    return pixelPattern(kTexture, [](int x, int y) {
        const QColor colours[] = {QColor(20, 90, 200), QColor(0, 170, 200)};
        const double k = 2.0 * std::numbers::pi / 25.0;
        for (int row = 0; row < 4; ++row) {
            const double centre = row * 20.0 + 10.0 + 5.0 * std::sin(x * k);
            const double slope = 5.0 * k * std::cos(x * k);
            // Vertical distance to the curve, turned into distance across it.
            const double across = std::abs(y - centre) / std::sqrt(1.0 + slope * slope);
            if (across < 2.6)
                return colours[row % 2];
        }
        return QColor(220, 240, 255);
    });
}

QPainterPath heart(QPointF centre, double size) {
    QPainterPath path;
    const double s = size;
    path.moveTo(centre + QPointF(0, s * 0.9));
    path.cubicTo(centre + QPointF(-s * 1.2, 0), centre + QPointF(-s * 0.9, -s * 1.0),
                 centre + QPointF(0, -s * 0.35));
    path.cubicTo(centre + QPointF(s * 0.9, -s * 1.0), centre + QPointF(s * 1.2, 0),
                 centre + QPointF(0, s * 0.9));
    return path;
}

QImage hearts() {
    return tiled(kTexture, QColor(255, 230, 235), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        const QColor colours[] = {QColor(230, 30, 70), QColor(255, 110, 160)};
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                p.setBrush(colours[(row + col) % 2]);
                p.drawPath(
                    heart(QPointF(col * 25.0 + (row % 2) * 12.5 + 12.0, row * 20.0 + 10.0), 8.0));
            }
    });
}

QImage flowers() {
    return tiled(kTexture, QColor(200, 235, 160), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        const QColor petals[] = {QColor(255, 255, 255), QColor(255, 120, 180),
                                 QColor(150, 110, 230)};
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 4; ++col) {
                const QPointF c(col * 25.0 + (row % 2) * 12.5 + 12.0, row * 40.0 + 20.0);
                p.setBrush(petals[(row * 4 + col) % 3]);
                for (int i = 0; i < 5; ++i) {
                    const double a = i * 2.0 * std::numbers::pi / 5.0;
                    p.drawEllipse(c + QPointF(6.5 * std::cos(a), 6.5 * std::sin(a)), 5.0, 5.0);
                }
                p.setBrush(QColor(255, 200, 0));
                p.drawEllipse(c, 4.0, 4.0);
            }
    });
}

QImage grass() {
    return tiled(kTexture, QColor(120, 200, 70), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        const QColor blades[] = {QColor(40, 140, 40), QColor(170, 225, 90)};
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 10; ++col) {
                p.setBrush(blades[(row + col) % 2]);
                const double x = col * 10.0 + (row % 2) * 5.0;
                const double base = row * 20.0 + 18.0;
                const double lean = (col % 3 - 1) * 3.0;
                p.drawPolygon(QPolygonF(
                    {QPointF(x - 3, base), QPointF(x + 3, base), QPointF(x + lean, base - 15.0)}));
            }
    });
}

QImage leopard() {
    return tiled(kTexture, QColor(245, 190, 90), [](QPainter& p) {
        // Rosettes: a dark broken ring around a deeper tan middle.
        const QPointF centres[] = {{15, 15}, {55, 10}, {85, 30}, {35, 45}, {70, 62}, {10, 68}};
        for (int i = 0; i < 6; ++i) {
            const QPointF c = centres[i];
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(205, 130, 40));
            p.drawEllipse(c, 7.0, 6.0);
            p.setBrush(QColor(60, 35, 20));
            for (int k = 0; k < 4; ++k) {
                const double a = (k + 0.25 * i) * std::numbers::pi / 2.0;
                p.drawEllipse(c + QPointF(9.0 * std::cos(a), 8.0 * std::sin(a)), 3.5, 3.0);
            }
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
    // Two-digit prefixes keep the list in this order.
    const std::pair<const char*, QImage> textures[] = {
        {"01rayas", stripes()},    {"02puntos", dots()},    {"03cuadros", checks()},
        {"04ladrillos", bricks()}, {"05olas", waves()},     {"06estrellas", stars()},
        {"07corazones", hearts()}, {"08flores", flowers()}, {"09hierba", grass()},
        {"10leopardo", leopard()}};
    for (const auto& [name, image] : textures)
        saveBmp24(QStringLiteral("%1/%2.bmp").arg(folder, QLatin1String(name)), image);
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
    saveGif(programDir + book::layout::BackgroundTileFile, tile);
}

} // namespace binimus::content
