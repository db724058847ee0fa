#include "book.h"
#include "cartoon.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace binimus::content {
namespace {

using namespace cartoon;

constexpr double kTau = 2.0 * std::numbers::pi;
// The window's animation control keeps its design size, 1350 x 1365 twips:
// every tool's animation is drawn at it, on a clear ground, so that nothing
// but the figure itself lies over the colours and the other tools.
constexpr QSize kToolFrame(90, 91);
const QColor kToolGround(Qt::transparent);
const QColor kRim(60, 60, 70);

// Art drawn in a box of its own, scaled to fit the tool frame and centred.
FramePainter fitted(QSizeF art, FramePainter paint) {
    return [art, paint = std::move(paint)](QPainter& p, double phase) {
        const double scale =
            std::min(kToolFrame.width() / art.width(), kToolFrame.height() / art.height());
        p.translate((kToolFrame.width() - art.width() * scale) / 2.0,
                    (kToolFrame.height() - art.height() * scale) / 2.0);
        p.scale(scale, scale);
        paint(p, phase);
    };
}

// A duck tipping a paint bucket: the paint bucket tool.
void duck(QPainter& p, double phase) {
    // Sampled off the turning points, so that no two frames match.
    const double swing = std::sin(kTau * (phase + 1.0 / 24.0));
    // Feet and body.
    ellipse(p, {34, 84}, 9, 4, QColor(255, 140, 0));
    ellipse(p, {52, 84}, 9, 4, QColor(255, 140, 0));
    ellipse(p, {42, 62}, 25, 20, QColor(255, 215, 30));
    // Head bobs a little with the bucket.
    const QPointF head(34, 30 + 1.5 * swing);
    ellipse(p, head, 16, 15, QColor(255, 215, 30));
    shape(p, polygonPath({head + QPointF(-12, 2), head + QPointF(-27, 6), head + QPointF(-13, 11)}),
          QColor(255, 130, 0));
    eye(p, head + QPointF(-3, -4), 4.5, {-1.5, 0});
    ellipse(p, head + QPointF(6, 6), 3.5, 2.5, QColor(255, 160, 170), 0);
    // Wing holding the bucket handle; the bucket tilts and pours.
    p.save();
    p.translate(64, 52);
    p.rotate(-10 + 40 * (0.5 + 0.5 * swing));
    shape(p, polygonPath({{-6, -3}, {16, -6}, {13, 18}, {-3, 18}}), QColor(40, 120, 230));
    ellipse(p, {5, -4.5}, 11, 3, QColor(230, 30, 60));
    curve(p, [] {
        QPainterPath handle;
        handle.moveTo(-6, -3);
        handle.quadTo(5, -20, 16, -6);
        return handle;
    }());
    p.restore();
    shape(
        p,
        [] {
            QPainterPath wing;
            wing.moveTo(30, 58);
            wing.quadTo(48, 44, 62, 50);
            wing.quadTo(52, 70, 30, 58);
            return wing;
        }(),
        QColor(245, 190, 20));
    // A drop of paint falls while the bucket leans over.
    const double fall = std::fmod(phase + 0.5, 1.0);
    if (swing > -0.2)
        ellipse(p, {82, 62 + 24 * fall}, 3, 4, QColor(230, 30, 60), 1.5);
}

// A rabbit scribbling with a big pencil: the pencil tool.
void rabbit(QPainter& p, double phase) {
    const double a = kTau * phase;
    const QColor fur(240, 240, 245);
    const QColor pink(255, 170, 190);
    // Ears wiggle.
    for (int side : {-1, 1}) {
        p.save();
        p.translate(37 + side * 9, 34);
        p.rotate(side * (10 + 6 * std::sin(a + side)));
        ellipse(p, {0, -16}, 6.5, 17, fur);
        ellipse(p, {0, -15}, 3, 12, pink, 0);
        p.restore();
    }
    ellipse(p, {37, 92}, 21, 24, fur);
    ellipse(p, {37, 96}, 12, 14, Qt::white, 0);
    ellipse(p, {24, 115}, 10, 5, fur);
    ellipse(p, {50, 115}, 10, 5, fur);
    ellipse(p, {37, 50}, 19, 17, fur);
    eye(p, {30, 47}, 4, {1, 0});
    eye(p, {44, 47}, 4, {1, 0});
    ellipse(p, {37, 55}, 3, 2.2, pink, 1);
    smile(p, {37, 58}, 8, 2.5, 1.5);
    ellipse(p, {26, 56}, 3, 2, QColor(255, 190, 200), 0);
    ellipse(p, {48, 56}, 3, 2, QColor(255, 190, 200), 0);
    // The pencil draws small circles.
    const QPointF hand(50 + 3 * std::cos(a), 82 + 3 * std::sin(a));
    p.save();
    p.translate(hand);
    p.rotate(-35);
    shape(p, roundedRectPath({-5, -30, 10, 8}, 2), pink, 1.5);
    shape(p, QPainterPath([] {
              QPainterPath body;
              body.addRect(-5, -22, 10, 30);
              return body;
          }()),
          QColor(255, 200, 0), 1.5);
    shape(p, polygonPath({{-5, 8}, {5, 8}, {0, 20}}), QColor(240, 200, 150), 1.5);
    shape(p, polygonPath({{-1.8, 15.5}, {1.8, 15.5}, {0, 20}}), kInk, 0);
    p.restore();
    ellipse(p, hand, 5, 5, fur);
}

// A man drawing a straight line along a ruler: the straight-line tool.
void draughtsman(QPainter& p, double phase) {
    // Drawing board on a stand.
    line(p, {66, 58}, {60, 78}, 3);
    line(p, {66, 58}, {78, 78}, 3);
    p.save();
    p.translate(64, 38);
    p.rotate(-12);
    shape(p, roundedRectPath({-26, -24, 52, 40}, 2), QColor(250, 240, 210));
    // The line grows along the ruler.
    const double length = 6 + 36 * phase;
    line(p, {-20, 4}, {-20 + length, 4}, 2.5, QColor(220, 30, 40));
    shape(p, roundedRectPath({-22, 6, 46, 6}, 1), QColor(120, 200, 255), 1.2);
    for (int x = -18; x <= 20; x += 6)
        line(p, {double(x), 6}, {double(x), 9}, 1);
    p.restore();
    // The man: legs, body, head with hair and the drawing arm.
    const double reach = 36 * phase;
    line(p, {20, 62}, {16, 78}, 4, QColor(60, 70, 140));
    line(p, {28, 62}, {32, 78}, 4, QColor(60, 70, 140));
    shape(p, roundedRectPath({12, 38, 22, 28}, 8), QColor(240, 90, 40));
    ellipse(p, {23, 24}, 12, 12, QColor(255, 215, 180));
    shape(
        p,
        [] {
            QPainterPath hair;
            hair.moveTo(11, 22);
            hair.quadTo(14, 8, 26, 11);
            hair.quadTo(36, 12, 35, 22);
            hair.quadTo(26, 16, 11, 22);
            return hair;
        }(),
        QColor(120, 70, 30), 1.5);
    eye(p, {28, 24}, 3, {1, 0});
    smile(p, {27, 30}, 6, 1.5, 1.5);
    const QPointF hand(44 + 0.85 * reach, 48 - 0.18 * reach);
    line(p, {30, 44}, hand, 4, QColor(240, 90, 40));
    ellipse(p, hand, 3.5, 3.5, QColor(255, 215, 180), 1.5);
}

// A child hanging from a hook and swinging: the move tool.
void hanging(QPainter& p, double phase) {
    const double angle = 12 * std::sin(kTau * phase);
    // Hook from the top edge.
    line(p, {38, 0}, {38, 8}, 3, QColor(110, 110, 120));
    p.save();
    p.translate(38, 8);
    p.rotate(angle);
    curve(
        p,
        [] {
            QPainterPath hook;
            hook.moveTo(0, 0);
            hook.lineTo(0, 6);
            hook.arcTo(-8, 2, 16, 16, 0, -220);
            return hook;
        }(),
        3.5, QColor(110, 110, 120));
    // Arms up holding the hook, body, legs dangling.
    line(p, {-3, 16}, {-10, 36}, 4, QColor(255, 215, 180));
    line(p, {3, 16}, {10, 36}, 4, QColor(255, 215, 180));
    ellipse(p, {0, 44}, 11, 11, QColor(255, 215, 180));
    shape(
        p,
        [] {
            QPainterPath hair;
            hair.moveTo(-11, 42);
            hair.quadTo(-8, 30, 2, 32);
            hair.quadTo(12, 33, 11, 42);
            hair.quadTo(0, 37, -11, 42);
            return hair;
        }(),
        QColor(230, 140, 40), 1.5);
    eye(p, {-4, 45}, 2.8);
    eye(p, {4, 45}, 2.8);
    ellipse(p, {0, 51}, 3, 2.5, QColor(200, 40, 60), 1.2);
    const double kick = 10 * std::sin(kTau * phase + 1.0);
    line(p, {-4, 78}, {-8 - kick * 0.3, 94}, 4.5, QColor(40, 90, 200));
    line(p, {4, 78}, {8 - kick * 0.3, 94}, 4.5, QColor(40, 90, 200));
    ellipse(p, {-9 - kick * 0.3, 96}, 5, 3, QColor(200, 40, 40), 1.5);
    ellipse(p, {9 - kick * 0.3, 96}, 5, 3, QColor(200, 40, 40), 1.5);
    shape(p, roundedRectPath({-10, 55, 20, 26}, 7), QColor(60, 190, 90));
    line(p, {-9, 63}, {9, 63}, 2, QColor(250, 240, 90));
    line(p, {-9, 71}, {9, 71}, 2, QColor(250, 240, 90));
    p.restore();
}

// The zoom tools' animations play over the top of the palette: they are
// drawn in lines, with the glass clear, so that every colour beneath them
// still shows most of its patch.

// A face in a magnifying glass that gets smaller: the zoom-out tool.
void magnifier(QPainter& p, double phase) {
    line(p, {62, 62}, {82, 82}, 6, QColor(150, 90, 35));
    // Shrinks and grows again; sampled off the turning points, so that the
    // way down and the way back never draw the same frame twice.
    const double there = 1.0 - std::abs(2.0 * std::fmod(phase + 1.0 / 24.0, 1.0) - 1.0);
    const double scale = 1.0 - 0.5 * there;
    p.save();
    p.translate(38, 38);
    p.scale(scale, scale);
    const QColor skin(235, 140, 90);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(skin, 2.5 / scale));
    p.drawEllipse(QPointF(0, 0), 20, 20);
    ellipse(p, {-7, -4}, 2.6, 3.0, kInk, 0);
    ellipse(p, {7, -4}, 2.6, 3.0, kInk, 0);
    smile(p, {0, 7}, 14, 3.5, 2.2 / scale);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kRim, 4.5));
    p.drawEllipse(QPointF(38, 38), 30, 30);
}

// Binoculars whose lenses show a pair of eyes that seem to grow: the
// zoom-in tool.
void binoculars(QPainter& p, double phase) {
    // Off the turning points, so that growing and shrinking differ.
    const double swell = std::sin(std::numbers::pi * std::fmod(phase + 1.0 / 24.0, 1.0));
    const double grow = 1.0 + 0.6 * swell;
    const QColor green(70, 170, 60);
    // The strap hangs beneath.
    curve(
        p,
        [] {
            QPainterPath strap;
            strap.moveTo(10, 48);
            strap.quadTo(36, 82, 62, 48);
            return strap;
        }(),
        2.5, green);
    // Drawn to the left of the frame: the window shows the icon of this
    // tool with its right edge past the screen's.
    line(p, {29, 36}, {43, 36}, 5, kRim);
    for (const double x : {18.0, 54.0}) {
        const QPointF c(x, 36);
        ellipse(p, c + QPointF(0, -1), 3.0 * grow, 3.4 * grow, kInk, 0);
        ellipse(p, c + QPointF(-1.0 * grow, -2.2 * grow), 1.0 * grow, 1.0 * grow, Qt::white, 0);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kRim, 4.5));
        p.drawEllipse(c, 13, 13);
    }
}

} // namespace

std::vector<gif::GifFrame> paintFrames(QSize size, int count, int delayCs, QColor background,
                                       const FramePainter& paint, int scale) {
    std::vector<gif::GifFrame> frames;
    const bool clear = background.alpha() < 255;
    for (int i = 0; i < count; ++i) {
        QImage image(size * scale,
                     clear ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        image.fill(background);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (scale != 1)
            painter.scale(scale, scale);
        // The art is drawn a little inside its frame: a few pixels of ground
        // all round keep it from looking cut off where the frame ends.
        const double inset = 4.0;
        painter.translate(size.width() / 2.0, size.height() / 2.0);
        painter.scale((size.width() - 2 * inset) / size.width(),
                      (size.height() - 2 * inset) / size.height());
        painter.translate(-size.width() / 2.0, -size.height() / 2.0);
        paint(painter, static_cast<double>(i) / count);
        painter.end();
        // Straight colours: an edge pixel keeps the colour it shows.
        frames.push_back({clear ? image.convertToFormat(QImage::Format_ARGB32) : image, delayCs});
    }
    return frames;
}

std::vector<Animation> toolAnimations(int scale) {
    return {
        {QStringLiteral("pato"), paintFrames(kToolFrame, 6, 12, kToolGround, duck, scale)},
        {QStringLiteral("lapiz"),
         paintFrames(kToolFrame, 6, 10, kToolGround, fitted({74, 121}, rabbit), scale)},
        {QStringLiteral("recta"),
         paintFrames(kToolFrame, 6, 12, kToolGround, fitted({94, 81}, draughtsman), scale)},
        {QStringLiteral("desplaza"),
         paintFrames(kToolFrame, 8, 10, kToolGround, fitted({77, 107}, hanging), scale)},
        {QStringLiteral("reduce"), paintFrames(kToolFrame, 6, 12, kToolGround, magnifier, scale)},
        {QStringLiteral("aumenta"), paintFrames(kToolFrame, 6, 12, kToolGround, binoculars, scale)},
    };
}

} // namespace binimus::content
