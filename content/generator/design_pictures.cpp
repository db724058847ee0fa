#include "book.h"
#include "cartoon.h"

#include <QFile>
#include <cmath>

namespace binimus::content {
namespace {

using namespace cartoon;

const QColor kButtonFace(240, 240, 240);

QImage canvas(QSize size, const QColor& ground) {
    QImage image(size, ground.alpha() == 255 ? QImage::Format_RGB32
                                             : QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    return image;
}

// A picture drawn on its design size's grid; a scale above 1 draws the same
// picture that many times larger, for enlarged screens.
template <typename Paint>
QImage draw(QSize size, const QColor& ground, Paint paint, int scale = 1) {
    QImage image = canvas(size * scale, ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    paint(p);
    p.end();
    return image;
}

// Restore page: a yellow eraser block on green.
QImage eraserButton(int scale = 1) {
    return draw(
        {59, 80}, QColor(60, 180, 75),
        [](QPainter& p) {
            ellipse(p, {30, 62}, 22, 5, QColor(40, 130, 55), 0);
            // The block in a three-quarter view: front, top and side faces.
            shape(p, polygonPath({{10, 34}, {38, 34}, {38, 60}, {10, 60}}), QColor(255, 220, 30));
            shape(p, polygonPath({{10, 34}, {22, 22}, {50, 22}, {38, 34}}), QColor(255, 240, 130));
            shape(p, polygonPath({{38, 34}, {50, 22}, {50, 48}, {38, 60}}), QColor(220, 175, 0));
            line(p, {10, 46}, {38, 46}, 1.5, QColor(200, 150, 0));
            // Rubbed-off crumbs.
            for (const QPointF& c : {QPointF(13, 68), QPointF(22, 72), QPointF(42, 70)})
                ellipse(p, c, 2, 1.5, QColor(255, 240, 150), 1);
        },
        scale);
}

// Leave the book: a magenta door standing ajar in an orange frame.
QImage doorButton(int scale = 1) {
    return draw(
        {55, 66}, kButtonFace,
        [](QPainter& p) {
            shape(p, roundedRectPath({8, 6, 39, 56}, 3), QColor(255, 140, 20), 2);
            shape(p, roundedRectPath({14, 12, 27, 50}, 1), QColor(60, 40, 60), 1.5);
            shape(p, polygonPath({{14, 12}, {34, 16}, {34, 60}, {14, 62}}), QColor(225, 30, 170),
                  2);
            shape(p, roundedRectPath({18, 20, 12, 14}, 2), QColor(240, 110, 210), 1.2);
            shape(p, roundedRectPath({18, 40, 12, 14}, 2), QColor(240, 110, 210), 1.2);
            ellipse(p, {30, 38}, 2.2, 2.2, QColor(255, 230, 60), 1);
        },
        scale);
}

// Previous or next page: a white arrow on a red ball.
QImage ballArrow(bool pointsRight, int scale = 1) {
    return draw(
        {74, 67}, kButtonFace,
        [pointsRight](QPainter& p) {
            ellipse(p, {37, 34}, 30, 30, QColor(225, 30, 35), 2.5);
            ellipse(p, {28, 22}, 9, 6, QColor(255, 120, 120), 0);
            if (!pointsRight) {
                p.translate(74, 0);
                p.scale(-1, 1);
            }
            shape(
                p,
                polygonPath({{19, 28}, {36, 28}, {36, 16}, {56, 34}, {36, 52}, {36, 40}, {19, 40}}),
                Qt::white, 2.5);
        },
        scale);
}

// Undo: a grey arrow that turns back on itself.
QImage undoIcon(int scale = 1) {
    return draw(
        {32, 32}, Qt::transparent,
        [](QPainter& p) {
            QPainterPath bend;
            bend.moveTo(11, 12);
            bend.lineTo(19, 12);
            bend.cubicTo(30, 12, 30, 28, 19, 28);
            bend.lineTo(12, 28);
            p.setPen(QPen(kInk, 8, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.drawPath(bend);
            p.setPen(QPen(QColor(150, 150, 155), 4.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.drawPath(bend);
            shape(p, polygonPath({{2, 12}, {13, 3}, {13, 21}}), QColor(150, 150, 155), 1.8);
        },
        scale);
}

// The canvas pointer art, pixel by pixel: '#' black outline, 'r' red inside.
// The outline closes the inside even for 8-neighbour fills, and the tip is
// pixel (0, 0), the pointer's hot spot.
QImage arrowArt() {
    static const char* const rows[] = {
        "##########################.....", "#rrrrrrrrrrrrrrrrrrrrrr##......",
        "#rrrrrrrrrrrrrrrrrrrrr##.......", "#rrrrrrrrrrrrrrrrrrrr##........",
        "#rrrrrrrrrrrrrrrrrrr##.........", "#rrrrrrrrrrrrrrrrrr##..........",
        "#rrrrrrrrrrrrrrrrr##...........", "#rrrrrrrrrrrrrrrrr#............",
        "#rrrrrrrrrrrrrrrrr#............", "#rrrrrrrrrrrrrrrrr##...........",
        "#rrrrrrrrrrrrrrrrrr##..........", "#rrrrrrrrrrrrrrrrrrr##.........",
        "#rrrrrrrrrrrrrrrrrrrr##........", "#rrrrrrrrrrrrrrrrrrrrr##.......",
        "#rrrrrrrrrrrrrrrrrrrrrr##......", "#rrrrrrrrrrrrrrrrrrrrrrr##.....",
        "#rrrrrrrrrrrrrrrrrrrrrrrr##....", "#rrrrrrrrrrrrrrrrrrrrrrrrr###..",
        "#rrrrr####rrrrrrrrrrrrrrrrrr##.", "#rrrr##..##rrrrrrrrrrrrrrrrrr##",
        "#rrr##....##rrrrrrrrrrrrrrrrr##", "#rr##......###rrrrrrrrrrrrrr##.",
        "#r##.........##rrrrrrrrrrrr##..", "###...........##rrrrrrrrrr##...",
        "##.............##rrrrrrrr##....", "#...............##rrrrrr##.....",
        ".................##rrrr##......", "..................##rr##.......",
        "...................####........", "....................##.........",
    };
    QImage image(39, 39, QImage::Format_RGB32);
    image.fill(Qt::white);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; row[x] != '\0'; ++x) {
            if (row[x] == '#')
                image.setPixel(x, y, qRgb(0, 0, 0));
            else if (row[x] == 'r')
                image.setPixel(x, y, qRgb(255, 0, 0));
        }
        ++y;
    }
    return image;
}

// Main window icon: an orange creature with three eyes, drawn on a 32-pixel
// grid and scaled for the desktop's larger icons.
QImage creatureIcon(int size = 32) {
    return draw({size, size}, Qt::transparent, [size](QPainter& p) {
        p.scale(size / 32.0, size / 32.0);
        shape(p, polygonPath({{7, 9}, {5, 1}, {12, 6}}), QColor(255, 120, 0), 1.2);
        shape(p, polygonPath({{25, 9}, {27, 1}, {20, 6}}), QColor(255, 120, 0), 1.2);
        ellipse(p, {16, 18}, 14, 12.5, QColor(255, 145, 20), 1.5);
        eye(p, {9, 14}, 3.2);
        eye(p, {16, 11}, 3.2);
        eye(p, {23, 14}, 3.2);
        QPainterPath mouth;
        mouth.moveTo(9, 21);
        mouth.quadTo(16, 29, 23, 21);
        mouth.closeSubpath();
        shape(p, mouth, QColor(150, 20, 30), 1.2);
        shape(p, polygonPath({{12, 22.3}, {14, 22.6}, {13, 25}}), Qt::white, 0);
    });
}

// Splash window icon: a duck's head.
QImage duckIcon() {
    return draw({32, 32}, Qt::transparent, [](QPainter& p) {
        ellipse(p, {18, 15}, 12, 12, QColor(255, 215, 30), 1.5);
        shape(p, polygonPath({{8, 16}, {0, 21}, {10, 24}}), QColor(255, 130, 0), 1.3);
        eye(p, {15, 12}, 3.5, {-1, 0});
        ellipse(p, {22, 20}, 3, 2, QColor(255, 160, 150), 0);
        shape(p, polygonPath({{16, 4}, {19, 0}, {21, 4}}), QColor(255, 215, 30), 1.2);
    });
}

} // namespace

void writeDesignPictures(const QString& designDir) {
    makeFolder(designDir);
    saveBmp8(designDir + QStringLiteral("/command1.bmp"), eraserButton());
    saveBmp24(designDir + QStringLiteral("/command2.bmp"), doorButton());
    saveGif(designDir + QStringLiteral("/command3.gif"), ballArrow(false));
    saveGif(designDir + QStringLiteral("/command4.gif"), ballArrow(true));
    saveIco(designDir + QStringLiteral("/command6.ico"), undoIcon());
    saveBmp24(designDir + QStringLiteral("/arrow.bmp"), arrowArt());
    saveIco(designDir + QStringLiteral("/form1.ico"), creatureIcon());
    saveIco(designDir + QStringLiteral("/form2.ico"), duckIcon());
    // The window icon for the desktop's menus, one PNG per icon size.
    for (int size : {32, 48, 64, 128, 256}) {
        const QString png = designDir + QStringLiteral("/icon-%1.png").arg(size);
        if (!creatureIcon(size).save(png, "PNG"))
            fail(QStringLiteral("cannot write %1").arg(png));
    }
    const QString splash = artPath(QStringLiteral("design/splash.svg"));
    if (svgSize(splash) != QSize(643, 581))
        fail(QStringLiteral("%1 must be 643 x 581").arg(splash));
    saveGif(designDir + QStringLiteral("/splash.gif"), renderSvg(splash, {}, kSplashSky));

    // The same pictures two and three times larger, shown in their place on
    // enlarged screens; the controls keep the pictures above as they are.
    for (int scale : {2, 3}) {
        const auto sharp = [&](const char* name, const QImage& picture) {
            const QString png = designDir + QStringLiteral("/%1@%2x.png").arg(name).arg(scale);
            if (!picture.save(png, "PNG"))
                fail(QStringLiteral("cannot write %1").arg(png));
        };
        sharp("command1", eraserButton(scale));
        sharp("command2", doorButton(scale));
        sharp("command3", ballArrow(false, scale));
        sharp("command4", ballArrow(true, scale));
        sharp("command6", undoIcon(scale));
        // The splash in 256 colours, as its 1x GIF is: an indexed PNG reads
        // four times faster than a full-colour one, and the splash is the
        // first thing the book shows.
        const QString reduced = designDir + QStringLiteral("/splash@%1x.gif").arg(scale);
        saveGif(reduced, renderSvg(splash, QSize(643, 581) * scale, kSplashSky));
        sharp("splash", QImage(reduced).convertToFormat(QImage::Format_Indexed8));
        QFile::remove(reduced);
    }
}

} // namespace binimus::content
