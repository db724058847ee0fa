#include "book.h"
#include "book_layout.h"
#include "cartoon.h"
#include "picture_file.h"

#include <QImageReader>
#include <QPainterPathStroker>
#include <cmath>
#include <numbers>

namespace binimus::content {
namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
const QColor kLetterRed(228, 30, 36);
constexpr double kLetterScale = 0.8;

// Each capital is a thick stroke along a spine, so the letters look hand
// drawn with a fat round brush; no font is involved.
QPainterPath letterShape(const QPainterPath& spine) {
    QPainterPathStroker stroker;
    stroker.setWidth(19);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(spine).simplified();
}

QPainterPath spineB() {
    QPainterPath s;
    s.moveTo(24, 16);
    s.lineTo(24, 84);
    s.moveTo(24, 16);
    s.lineTo(44, 16);
    s.cubicTo(68, 16, 68, 48, 44, 48);
    s.lineTo(24, 48);
    s.moveTo(24, 48);
    s.lineTo(48, 48);
    s.cubicTo(74, 48, 74, 84, 48, 84);
    s.lineTo(24, 84);
    return s;
}

QPainterPath spineI() {
    QPainterPath s;
    s.moveTo(42, 16);
    s.lineTo(42, 84);
    s.moveTo(28, 16);
    s.lineTo(56, 16);
    s.moveTo(28, 84);
    s.lineTo(56, 84);
    return s;
}

QPainterPath spineN() {
    QPainterPath s;
    s.moveTo(22, 84);
    s.lineTo(22, 16);
    s.lineTo(62, 84);
    s.lineTo(62, 16);
    return s;
}

QPainterPath spineM() {
    QPainterPath s;
    s.moveTo(16, 84);
    s.lineTo(19, 16);
    s.lineTo(46, 58);
    s.lineTo(73, 16);
    s.lineTo(76, 84);
    return s;
}

QPainterPath spineU() {
    QPainterPath s;
    s.moveTo(20, 16);
    s.lineTo(20, 56);
    s.cubicTo(20, 92, 64, 92, 64, 56);
    s.lineTo(64, 16);
    return s;
}

QPainterPath spineS() {
    QPainterPath s;
    s.moveTo(67, 25);
    s.cubicTo(60, 10, 24, 10, 25, 32);
    s.cubicTo(26, 50, 68, 44, 67, 66);
    s.cubicTo(66, 92, 28, 90, 22, 72);
    return s;
}

enum class Move { Bounce, Stretch, Wobble, Squash, Hop, Twist };

// Phase 0 is the letter at rest: the still picture equals the first frame.
QTransform pose(Move move, double phase, QSizeF size) {
    const double s = std::sin(kTau * phase);
    const double up = std::sin(std::numbers::pi * phase); // 0 -> 1 -> 0
    const QPointF foot(size.width() / 2, 88);
    QTransform t;
    t.translate(foot.x(), foot.y());
    switch (move) {
    case Move::Bounce:
        t.translate(0, -7 * up);
        t.scale(1 + 0.08 * s, 1 - 0.08 * s);
        break;
    case Move::Stretch:
        t.scale(1 - 0.12 * up, 1 + 0.1 * up);
        break;
    case Move::Wobble:
        t.rotate(7 * s);
        break;
    case Move::Squash:
        t.scale(1 + 0.08 * up, 1 - 0.16 * up);
        break;
    case Move::Hop:
        t.translate(0, -9 * up);
        t.rotate(-6 * s);
        break;
    case Move::Twist:
        t.rotate(7 * s);
        t.scale(1 - 0.06 * up, 1);
        break;
    }
    t.translate(-foot.x(), -foot.y());
    return t;
}

std::vector<gif::GifFrame> letterFrames(const QPainterPath& spine, QSize size, Move move,
                                        int scale) {
    const QPainterPath body = letterShape(spine);
    // The spines are drawn in an 85-wide box; narrower or wider letters are
    // centred in theirs.
    const double shift = (size.width() - 85) / 2.0;
    // The letter is drawn a little smaller than its frame, so that no pose
    // carries any of it over the frame's edge, where it would be cut off.
    const QPointF middle(size.width() / 2.0, 54);
    return paintFrames(
        size, 6, 9, kSplashSky,
        [&](QPainter& p, double phase) {
            // Sampled off the moves' turning points: six frames, no two alike.
            const QTransform posed = pose(move, phase + 1.0 / 24.0, size);
            p.setTransform(scale == 1 ? posed : posed * QTransform::fromScale(scale, scale));
            p.translate(middle);
            p.scale(kLetterScale, kLetterScale);
            p.translate(-middle);
            p.translate(shift, 0);
            p.setPen(QPen(cartoon::kInk, 5.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(kLetterRed);
            p.drawPath(body);
            // A soft highlight along the spine gives the letter some roundness.
            p.save();
            p.setClipPath(body);
            p.translate(-3, -3);
            p.setPen(QPen(QColor(255, 120, 110), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(spine);
            p.restore();
        },
        scale);
}

} // namespace

std::vector<Animation> letterAnimations(int scale) {
    return {
        {QStringLiteral("b"), letterFrames(spineB(), {85, 100}, Move::Bounce, scale)},
        {QStringLiteral("i"), letterFrames(spineI(), {85, 100}, Move::Stretch, scale)},
        {QStringLiteral("n"), letterFrames(spineN(), {75, 100}, Move::Wobble, scale)},
        {QStringLiteral("m"), letterFrames(spineM(), {92, 100}, Move::Squash, scale)},
        {QStringLiteral("u"), letterFrames(spineU(), {85, 100}, Move::Hop, scale)},
        {QStringLiteral("s"), letterFrames(spineS(), {92, 100}, Move::Twist, scale)},
    };
}

namespace {

// The still picture is read back from the written animation, so that it
// matches the first frame exactly, colour table and all.
void saveFirstFrame(const QString& animation, const QString& still) {
    QImageReader reader(animation);
    const QImage first = reader.read();
    if (first.isNull())
        fail(QStringLiteral("cannot read back %1").arg(animation));
    saveGif(still, first);
}

// The larger drawing's still, from its written animation as above: a PNG
// beside the 1x still, for the window's resources.
void saveSharpFirstFrame(const QString& animation, const QString& still) {
    QImageReader reader(animation);
    const QImage first = reader.read();
    if (first.isNull() || !first.save(still, "PNG"))
        fail(QStringLiteral("cannot write %1 from %2").arg(still, animation));
}

} // namespace

void writeAnimations(const QString& programDir, const QString& designDir) {
    makeFolder(programDir + book::layout::AnimationsFolder);
    const std::vector<Animation> tools = toolAnimations();
    for (size_t i = 0; i < tools.size(); ++i) {
        if (tools[i].name != QLatin1String(book::layout::ToolAnimations[i]))
            fail(QStringLiteral("tool animation %1 is out of the book's order").arg(tools[i].name));
        const QString file = programDir + book::layout::toolAnimationFile(static_cast<int>(i));
        saveGifAnimation(file, tools[i].frames);
        saveFirstFrame(file, QStringLiteral("%1/tool%2.gif").arg(designDir).arg(i));
    }
    for (const Animation& letter : letterAnimations()) {
        const QString file = programDir + book::layout::letterAnimationFile(letter.name);
        saveGifAnimation(file, letter.frames);
        saveFirstFrame(file, QStringLiteral("%1/letter_%2.gif").arg(designDir, letter.name));
    }
    // The same animations and stills two and three times larger, which the
    // animation control and the window play in their place on enlarged
    // screens.
    for (const int scale : SharpScales) {
        const std::vector<Animation> sharpTools = toolAnimations(scale);
        for (size_t i = 0; i < sharpTools.size(); ++i) {
            const QString file =
                programDir + sharpPictureFile(book::layout::toolAnimationFile(int(i)), scale);
            saveGifAnimation(file, sharpTools[i].frames);
            saveSharpFirstFrame(
                file, QStringLiteral("%1/tool%2@%3x.png").arg(designDir).arg(i).arg(scale));
        }
        for (const Animation& letter : letterAnimations(scale)) {
            const QString file =
                programDir +
                sharpPictureFile(book::layout::letterAnimationFile(letter.name), scale);
            saveGifAnimation(file, letter.frames);
            saveSharpFirstFrame(
                file,
                QStringLiteral("%1/letter_%2@%3x.png").arg(designDir, letter.name).arg(scale));
        }
    }
}

} // namespace binimus::content
