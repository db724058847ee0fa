#include "book.h"
#include "book_layout.h"
#include "picture_file.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace binimus::content {
namespace {

// Textures are tiled into regions, so each is drawn on a torus: shapes
// that cross an edge are drawn again on the other side, and every pattern
// repeats a whole number of times across and down the tile. The tile is the
// sample box's size, the period at which the fill repeats a texture. Drawn
// without smoothing, so that no blended fringe colour sits between two flat
// ones.
constexpr QSize kTexture = TextureTile;
constexpr double kW = TextureTile.width();
constexpr double kH = TextureTile.height();

using ShapePainter = std::function<void(QPainter&)>;

QImage tiled(QSize size, QColor ground, const ShapePainter& paint, int scale = 1) {
    QImage image(size * scale, QImage::Format_RGB32);
    image.fill(ground);
    QPainter painter(&image);
    if (scale != 1)
        painter.scale(scale, scale);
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
    // Diagonal bands: the phase climbs five times across the tile and four
    // times down it, so each band meets itself on the other side.
    return pixelPattern(kTexture, [](int x, int y) {
        const QColor colours[] = {QColor(235, 50, 60), QColor(255, 200, 0), QColor(40, 150, 230),
                                  QColor(60, 180, 80)};
        const int w = kTexture.width(), h = kTexture.height();
        const int phase = (5 * h * x + 4 * w * y) % (w * h);
        return colours[phase * 4 / (w * h)];
    });
}

QImage dots() {
    return tiled(kTexture, QColor(255, 225, 240), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        const QColor colours[] = {QColor(230, 30, 120), QColor(120, 60, 200), QColor(0, 170, 200)};
        // Six across, so that the three colours come round evenly.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 6; ++col) {
                p.setBrush(colours[(col + row % 2) % 3]);
                const double x = (col + (row % 2) * 0.5 + 0.25) * kW / 6;
                p.drawEllipse(QPointF(x, (row + 0.5) * kH / 4), 6.0, 6.0);
            }
    });
}

QImage checks() {
    // Ten squares across and eight down, as even as whole pixels allow.
    return pixelPattern(kTexture, [](int x, int y) {
        const int col = x * 10 / kTexture.width();
        const int row = y * 8 / kTexture.height();
        if ((row + col) % 2 != 0)
            return QColor(255, 255, 255);
        return row % 4 < 2 ? QColor(40, 160, 70) : QColor(250, 200, 20);
    });
}

QImage bricks() {
    return tiled(kTexture, QColor(235, 225, 210), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        const double width = kW / 4, height = kH / 4;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) {
                const double x = (col + (row % 2) * 0.5) * width;
                p.setBrush((row + col) % 2 == 0 ? QColor(200, 70, 45) : QColor(180, 55, 35));
                p.drawRoundedRect(QRectF(x + 1.5, row * height + 1.5, width - 3.0, height - 3.0),
                                  2.0, 2.0);
            }
    });
}

QImage waves() {
    // Four rows of waves, each with four crests across the tile.
    return pixelPattern(kTexture, [](int x, int y) {
        const QColor colours[] = {QColor(20, 90, 200), QColor(0, 170, 200)};
        const double k = 2.0 * std::numbers::pi * 4.0 / kW;
        for (int row = 0; row < 4; ++row) {
            const double slope = 4.5 * k * std::cos(x * k);
            // Vertical distance to the curve (the nearest of its repeats
            // down the tile), turned into distance across it.
            const double centre = (row + 0.5) * kH / 4 + 4.5 * std::sin(x * k);
            const double down = std::remainder(y - centre, kH);
            const double across = std::abs(down) / std::sqrt(1.0 + slope * slope);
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
                p.drawPath(heart(
                    QPointF((col + (row % 2) * 0.5 + 0.5) * kW / 4, (row + 0.5) * kH / 4), 8.0));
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
                const QPointF c((col + (row % 2) * 0.5 + 0.5) * kW / 4, (row + 0.5) * kH / 2);
                p.setBrush(petals[(col % 2 + row) % 3]);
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
        const double leans[] = {-3, 0, 3, -3, 3, 0, -3, 0, 3, 0};
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 10; ++col) {
                p.setBrush(blades[(row + col) % 2]);
                const double x = (col + (row % 2) * 0.5) * kW / 10;
                const double base = (row + 0.9) * kH / 4;
                const double lean = leans[(col + 5 * (row % 2)) % 10];
                p.drawPolygon(QPolygonF(
                    {QPointF(x - 3, base), QPointF(x + 3, base), QPointF(x + lean, base - 15.0)}));
            }
    });
}

QImage leopard() {
    return tiled(kTexture, QColor(245, 190, 90), [](QPainter& p) {
        // Rosettes: a dark broken ring around a deeper tan middle, placed
        // in fractions of the tile.
        const QPointF places[] = {{0.15, 0.19}, {0.55, 0.13}, {0.85, 0.38},
                                  {0.35, 0.56}, {0.70, 0.78}, {0.10, 0.85}};
        for (int i = 0; i < 6; ++i) {
            const QPointF c(places[i].x() * kW, places[i].y() * kH);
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
                p.setBrush(colours[(col % 2 + row) % 3]);
                const QPointF c((col + (row % 2) * 0.5 + 0.25) * kW / 4, (row + 0.5) * kH / 2);
                p.drawPath(star(c, 10.0, 4.5, (col % 2) * 0.3 + row * 0.15));
            }
    });
}

// Pixels that differ between column a and column b (or rows, if `rows`).
int differing(const QImage& image, int a, int b, bool rows) {
    int count = 0;
    const int length = rows ? image.width() : image.height();
    for (int i = 0; i < length; ++i)
        count +=
            rows ? image.pixel(i, a) != image.pixel(i, b) : image.pixel(a, i) != image.pixel(b, i);
    return count;
}

// The share of pixels of the tile that differ from the tile moved by
// (dx, dy), counted where the move stays inside the tile (inside) or where
// it wraps round the edge, as the fill lays the next tile (!inside). Stops
// counting, and answers more than `enough`, once more than that differ.
double moveMismatch(const QImage& image, int dx, int dy, bool inside, double enough = 1.0) {
    const int w = image.width(), h = image.height();
    const int xs = inside ? w - dx : dx; // columns of the part in a row that stays inside
    const int pixels = inside ? xs * (h - std::abs(dy)) : w * h - (w - dx) * (h - std::abs(dy));
    const int allowed = static_cast<int>(enough * pixels);
    int differ = 0;
    for (int y = 0; y < h; ++y) {
        const int ty = y + dy;
        const bool rowInside = ty >= 0 && ty < h;
        if (inside && !rowInside)
            continue;
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* moved = reinterpret_cast<const QRgb*>(image.constScanLine((ty + h) % h));
        for (int x = 0; x < w; ++x) {
            const int tx = x + dx;
            if ((rowInside && tx < w) != inside)
                continue;
            differ += line[x] != moved[tx % w];
        }
        if (differ > allowed)
            return enough + 1.0;
    }
    return pixels ? double(differ) / pixels : 0.0;
}

// A pattern that repeats inside the tile at a period that does not divide
// it: moved by its period the tile matches itself, but not where the move
// wraps round the edge. A whole-pixel move matches a period of a fraction
// of a pixel only within a few hundredths; a move that leaves under a third
// of the tile inside tells too little.
std::optional<QPoint> brokenPeriod(const QImage& image) {
    constexpr double matching = 0.05, jumping = 0.15;
    const int w = image.width(), h = image.height();
    for (int dy = 1 - h; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            if ((dx == 0 && dy <= 0) || (w - dx) * (h - std::abs(dy)) * 3 < w * h)
                continue; // the same move the other way round, or too little inside
            const double inside = moveMismatch(image, dx, dy, true, matching);
            if (inside <= matching && moveMismatch(image, dx, dy, false) >= inside + jumping)
                return QPoint(dx, dy);
        }
    return std::nullopt;
}

} // namespace

QString textureSeam(const QImage& texture) {
    if (texture.size() != TextureTile)
        return QStringLiteral("is %1 x %2 pixels, not the sample box's %3 x %4")
            .arg(texture.width())
            .arg(texture.height())
            .arg(TextureTile.width())
            .arg(TextureTile.height());
    const QImage image = texture.convertToFormat(QImage::Format_RGB32);
    for (const bool rows : {false, true}) {
        const int length = rows ? image.height() : image.width();
        int inside = 0;
        for (int i = 0; i + 1 < length; ++i)
            inside = std::max(inside, differing(image, i, i + 1, rows));
        const int seam = differing(image, length - 1, 0, rows);
        if (seam > inside)
            return QStringLiteral("jumps where it repeats %1: %2 pixels change there, at most %3 "
                                  "between any two %4 inside")
                .arg(rows ? QStringLiteral("down") : QStringLiteral("across"))
                .arg(seam)
                .arg(inside)
                .arg(rows ? QStringLiteral("rows") : QStringLiteral("columns"));
    }
    if (const std::optional<QPoint> period = brokenPeriod(image))
        return QStringLiteral("repeats every %1, %2 pixels inside, but not across its edge")
            .arg(period->x())
            .arg(period->y());
    return {};
}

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
    for (const auto& [name, image] : textures) {
        const QString seam = textureSeam(image);
        if (!seam.isEmpty())
            fail(QStringLiteral("texture %1 %2").arg(QLatin1String(name), seam));
        saveBmp24(QStringLiteral("%1/%2.bmp").arg(folder, QLatin1String(name)), image);
    }
}

void writeBackground(const QString& programDir) {
    // Soft cream with pastel dots and little hearts: busy enough to be
    // cheerful, pale enough to sit behind every control.
    const auto tile = [](int scale) {
        return tiled(
            QSize(64, 64), QColor(255, 248, 225),
            [](QPainter& p) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 222, 230));
                p.drawEllipse(QPointF(12, 12), 5, 5);
                p.setBrush(QColor(215, 235, 255));
                p.drawEllipse(QPointF(44, 44), 5, 5);
                p.setBrush(QColor(220, 245, 215));
                p.drawEllipse(QPointF(46, 14), 3.5, 3.5);
                p.setBrush(QColor(240, 225, 255));
                p.drawEllipse(QPointF(14, 46), 3.5, 3.5);
            },
            scale);
    };
    saveGif(programDir + book::layout::BackgroundTileFile, tile(1));
    // Its larger drawings, tiled in its place on enlarged screens.
    for (const int scale : SharpScales)
        saveGif(programDir + sharpPictureFile(book::layout::BackgroundTileFile, scale),
                tile(scale));
}

} // namespace binimus::content
