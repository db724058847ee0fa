#include "judged_fixtures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>

namespace binimus::add_drawing::fixtures {

namespace {

QImage white(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void outlined(QPainter& painter, double width) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
}

// The white inside a box outlined with a pen `pen` wide.
Region insideBox(const QRectF& box, double pen, double less = 0) {
    const QRectF in = box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    return {in.center(), in.width() * in.height() - less};
}

double discArea(double radius) {
    return M_PI * radius * radius;
}

} // namespace

int inkShapes(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const int w = grey.width(), h = grey.height();
    std::vector<int> label(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    const auto ink = [&](int x, int y) { return grey.constScanLine(y)[x] < 128; };
    int shapes = 0;
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!ink(x, y) || label[static_cast<size_t>(y * w + x)])
                continue;
            ++shapes;
            stack.push_back({x, y});
            label[static_cast<size_t>(y * w + x)] = shapes;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx, ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !ink(nx, ny))
                            continue;
                        int& seen = label[static_cast<size_t>(ny * w + nx)];
                        if (!seen) {
                            seen = shapes;
                            stack.push_back({nx, ny});
                        }
                    }
            }
        }
    return shapes;
}

double trimmedInkShare(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QRect box;
    qint64 ink = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (grey.constScanLine(y)[x] < 128) {
                ++ink;
                box |= QRect(x, y, 1, 1);
            }
    return box.isEmpty() ? 0.0 : static_cast<double>(ink) / (box.width() * box.height());
}

Fixture boldRobot() {
    constexpr double Pen = 18;
    QImage picture = white(QSize(700, 820));
    QPainter painter(&picture);
    outlined(painter, Pen);
    std::vector<Region> regions;
    const QRectF head(200, 40, 300, 220), body(150, 290, 400, 300), panel(250, 340, 200, 120);
    const QRectF mouth(280, 195, 140, 40);
    const QRectF arms[] = {{40, 300, 70, 220}, {590, 300, 70, 220}};
    const QRectF legs[] = {{200, 620, 110, 160}, {390, 620, 110, 160}};
    const QPointF eyes[] = {{290, 125}, {410, 125}};
    constexpr double EyeRadius = 35;
    for (const QRectF& box : {head, body, panel, mouth})
        painter.drawRect(box);
    for (const QPointF& eye : eyes) {
        painter.drawEllipse(eye, EyeRadius, EyeRadius);
        regions.push_back({eye, discArea(EyeRadius - Pen / 2)});
    }
    regions.push_back({QPointF(head.center().x(), head.top() + 25),
                       insideBox(head, Pen).area - 2 * discArea(EyeRadius + Pen / 2) -
                           (mouth.width() + Pen) * (mouth.height() + Pen)});
    regions.push_back(insideBox(mouth, Pen));
    regions.push_back(insideBox(panel, Pen));
    regions.push_back({QPointF(body.center().x(), body.bottom() - 50),
                       insideBox(body, Pen).area - (panel.width() + Pen) * (panel.height() + Pen)});
    for (const QRectF& box : arms) {
        painter.drawRect(box);
        regions.push_back(insideBox(box, Pen));
    }
    for (const QRectF& box : legs) {
        painter.drawRect(box);
        regions.push_back(insideBox(box, Pen));
    }
    return {picture, regions};
}

Fixture boldGrapes() {
    constexpr double Pen = 14, Radius = 50, Step = 95;
    QImage picture = white(QSize(560, 620));
    QPainter painter(&picture);
    outlined(painter, Pen);
    std::vector<Region> regions;
    // Rows of 4, 3, 2 and 1 grapes, each row in the hollows of the one
    // above; the grapes overlap, so no white lies between three of them.
    const double rowStep = Step * std::sqrt(3.0) / 2;
    std::vector<QPointF> grapes;
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 4 - row; ++i)
            grapes.emplace_back(90 + row * Step / 2 + i * Step, 170 + row * rowStep);
    // Each grape is drawn whole over the ones before it, as a sticker.
    for (const QPointF& grape : grapes) {
        painter.setBrush(Qt::white);
        painter.drawEllipse(grape, Radius, Radius);
    }
    // The lower grapes cover the upper ones' bottoms: the middle of each is
    // kept, at a loss of up to a fifth.
    for (const QPointF& grape : grapes)
        regions.push_back({grape - QPointF(0, 8), discArea(Radius - Pen / 2) * 0.75});
    // A stem and a leaf.
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(232, 120), QPointF(250, 30));
    QPainterPath leaf;
    leaf.moveTo(250, 60);
    leaf.cubicTo(300, 10, 380, 20, 420, 60);
    leaf.cubicTo(370, 100, 300, 100, 250, 60);
    painter.drawPath(leaf);
    regions.push_back({QPointF(335, 58), 4000});
    return {picture, regions};
}

namespace {

// A car outlined with a 10-pixel pen: its body, a cabin of two windows,
// doors and headlights; tyres and windows solid black, hubcaps white.
Fixture car(bool filledBody) {
    constexpr double Pen = 10, Tyre = 60, Hubcap = 24;
    QImage picture = white(QSize(860, 460));
    QPainter painter(&picture);
    outlined(painter, Pen);
    std::vector<Region> regions;
    const QRectF body(40, 190, 780, 160);
    QPainterPath cabin;
    cabin.moveTo(200, 190);
    cabin.lineTo(280, 60);
    cabin.lineTo(600, 60);
    cabin.lineTo(680, 190);
    painter.setBrush(filledBody ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    painter.drawRect(body);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cabin);
    painter.setBrush(Qt::black);
    const QRectF windows[] = {{290, 85, 130, 90}, {460, 85, 130, 90}};
    for (const QRectF& window : windows)
        painter.drawRect(window);
    const QPointF tyres[] = {{200, 360}, {660, 360}};
    for (const QPointF& tyre : tyres) {
        painter.setBrush(Qt::black);
        painter.drawEllipse(tyre, Tyre, Tyre);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(tyre, Hubcap, Hubcap);
        outlined(painter, Pen);
        regions.push_back({tyre, discArea(Hubcap)});
    }
    painter.setBrush(Qt::NoBrush);
    if (!filledBody) {
        // Two doors and a headlight in the body.
        painter.drawLine(QPointF(440, 190), QPointF(440, 350));
        painter.drawEllipse(QPointF(780, 230), 18, 18);
        regions.push_back({QPointF(330, 240), 200 * 80});
        regions.push_back({QPointF(540, 240), 200 * 80});
        regions.push_back({QPointF(780, 230), discArea(13)});
    }
    // The cabin's white around the windows.
    regions.push_back({QPointF(440, 70), 2000});
    return {picture, regions};
}

} // namespace

Fixture carWithSolidParts() {
    return car(false);
}

Fixture filledCar() {
    Fixture fixture = car(true);
    fixture.solid = true;
    return fixture;
}

Fixture tigerStripes() {
    constexpr double Pen = 8;
    QImage picture = white(QSize(900, 520));
    QPainter painter(&picture);
    outlined(painter, Pen);
    std::vector<Region> regions;
    const QRectF body(60, 80, 560, 320);
    painter.drawRect(body);
    // Stripes from the top edge to the bottom one, 22 pixels wide with 48
    // of white between them: each white band is a region.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    double x = body.left();
    for (int stripe = 0; stripe < 7; ++stripe) {
        const double left = body.left() + 48 + stripe * 70;
        painter.drawRect(QRectF(left, body.top(), 22, body.height()));
        regions.push_back({QPointF((x + left) / 2 + (stripe == 0 ? Pen / 4 : 0), body.center().y()),
                           (left - x - Pen / 2) * (body.height() - Pen)});
        x = left + 22;
    }
    regions.push_back({QPointF((x + body.right()) / 2, body.center().y()),
                       (body.right() - x - Pen / 2) * (body.height() - Pen)});
    // The tail: a bar whose stripes leave six white gaps of 8 pixels, too
    // small to colour at the page's size.
    outlined(painter, Pen);
    const QRectF tail(620, 200, 128, 40);
    painter.drawRect(tail);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (double left = tail.left() + 8; left + 12 < tail.right(); left += 20)
        painter.drawRect(QRectF(left, tail.top(), 12, tail.height()));
    return {picture, regions};
}

Fixture cakeWithSprinkles() {
    constexpr double Pen = 6;
    QImage picture = white(QSize(800, 700));
    QPainter painter(&picture);
    outlined(painter, Pen);
    std::vector<Region> regions;
    const QRectF layers[] = {{100, 380, 600, 200}, {180, 230, 440, 150}};
    for (const QRectF& layer : layers)
        painter.drawRect(layer);
    // Candles and their flames.
    for (int c = 0; c < 4; ++c) {
        const double x = 240 + c * 100;
        painter.drawRect(QRectF(x, 130, 36, 100));
        QPainterPath flame;
        flame.moveTo(x + 18, 60);
        flame.cubicTo(x + 44, 95, x + 34, 118, x + 18, 120);
        flame.cubicTo(x + 2, 118, x - 8, 95, x + 18, 60);
        painter.drawPath(flame);
        regions.push_back({QPointF(x + 18, 180), 30 * 94});
    }
    // Sprinkles: small outlined capsules all over the lower layer.
    QRandomGenerator random(36);
    painter.setPen(QPen(Qt::black, 3));
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 10; ++i) {
            const QPointF at(140 + i * 55 + random.bounded(12), 410 + row * 42 + random.bounded(8));
            painter.drawRoundedRect(QRectF(at, QSizeF(24, 10)), 5, 5);
        }
    regions.push_back({QPointF(400, 300), 434.0 * 144});
    regions.push_back({QPointF(400, 570), 500.0 * 10});
    return {picture, regions};
}

Fixture closeHairStrands() {
    QImage picture = white(QSize(800, 700));
    QPainter painter(&picture);
    outlined(painter, 2);
    std::vector<Region> regions;
    // A face, and across its top a fringe of strands 4 pixels apart, each
    // running from one side of the face to the other.
    const QPointF centre(400, 380);
    constexpr double Face = 280;
    painter.drawEllipse(centre, Face, Face);
    for (int strand = 0; strand < 16; ++strand) {
        const double y = centre.y() - Face + 40 + strand * 4;
        const double half = std::sqrt(Face * Face - (y - centre.y()) * (y - centre.y()));
        painter.drawLine(QPointF(centre.x() - half, y), QPointF(centre.x() + half, y));
    }
    // Two eyes and a mouth below the fringe.
    painter.drawEllipse(QPointF(300, 420), 40, 30);
    painter.drawEllipse(QPointF(500, 420), 40, 30);
    painter.drawLine(QPointF(320, 540), QPointF(480, 540));
    regions.push_back({QPointF(300, 420), discArea(30)});
    regions.push_back({QPointF(500, 420), discArea(30)});
    regions.push_back({QPointF(400, 600), 80000});
    return {picture, regions};
}

Fixture posterisedPhoto() {
    QImage picture(800, 600, QImage::Format_RGB32);
    QRandomGenerator random(12);
    // A hill under a sky with the sun, shaded, then brought down to four
    // levels a channel with a warm, muted tint.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const double sky = 150 + 80.0 * y / picture.height();
            const double hill = 320 + 60 * std::sin(x / 120.0);
            const double sun = std::hypot(x - 600, y - 140) < 70 ? 60 : 0;
            double level = y > hill ? 90 - (y - hill) / 6 : sky + sun;
            level += random.bounded(30) - 15;
            const int step = std::clamp(static_cast<int>(level / 64), 0, 3) * 80 + 15;
            picture.setPixel(x, y, qRgb(std::min(255, step + 12), std::min(255, step + 6), step));
        }
    return {picture, {}, true};
}

Fixture lettering(QRectF* letters) {
    QImage picture = white(QSize(900, 420));
    QPainter painter(&picture);
    outlined(painter, 6);
    const QRectF box(40, 40, 820, 340);
    painter.drawRect(box);
    // Bubble letters: each letter's outline drawn with a thin pen, the
    // letters a little apart.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(200);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 20);
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("SUN"));
    const QRectF bounds = word.boundingRect();
    word.translate(box.center() - bounds.center());
    outlined(painter, 2);
    painter.drawPath(word);
    *letters = word.boundingRect().adjusted(-4, -4, 4, 4);
    return {picture, {{QPointF(60, 60), 780.0 * 300 - bounds.width() * bounds.height()}}};
}

Fixture photographedRobot() {
    Fixture fixture = boldRobot();
    QRandomGenerator random(14);
    // Light falling from the top left: the far corner's paper is 60 %
    // as bright, with a phone camera's noise.
    QImage& picture = fixture.picture;
    const double far = std::hypot(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const double light = 1.0 - 0.4 * std::hypot(x, y) / far;
            const int noise = static_cast<int>(random.bounded(9)) - 4;
            const auto lit = [&](int level) {
                return std::clamp(static_cast<int>(level * light * 0.96) + noise, 0, 255);
            };
            line[x] = qRgb(lit(qRed(line[x])), lit(qGreen(line[x])), lit(qBlue(line[x])));
        }
    }
    return fixture;
}

Fixture greyPhoto() {
    QImage picture(800, 600, QImage::Format_RGB32);
    QRandomGenerator random(13);
    // A light wall shaded from one side, a round vase in mid greys and its
    // shadow: continuous tone in grey, never dark overall.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            double level = 235 - 50.0 * x / picture.width();
            const double vase = std::hypot((x - 380) / 140.0, (y - 330) / 190.0);
            if (vase < 1)
                level = 120 + 70 * (x - 240) / 280.0 - 30 * vase;
            else if (std::hypot((x - 470) / 170.0, (y - 520) / 40.0) < 1)
                level = 150;
            level += random.bounded(10) - 5;
            const int grey = std::clamp(static_cast<int>(level), 0, 255);
            picture.setPixel(x, y, qRgb(grey, grey, grey));
        }
    return {picture, {}, true};
}

} // namespace binimus::add_drawing::fixtures
