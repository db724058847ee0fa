#include "book.h"

#include <QPainter>

namespace binimus::content {
namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 560;
constexpr int kGap = 2;

// Patches laid out column by column on a white ground; the thin white gaps
// keep neighbouring colours apart and pick as white.
QImage palette(const std::vector<QColor>& colours, int columns) {
    const int rows = (static_cast<int>(colours.size()) + columns - 1) / columns;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < static_cast<int>(colours.size()); ++i) {
        const int column = i % columns;
        const int row = i / columns;
        const int left = kGap + column * (kWidth - kGap) / columns;
        const int right = (column + 1) * (kWidth - kGap) / columns;
        const int top = kGap + row * (kHeight - kGap) / rows;
        const int bottom = (row + 1) * (kHeight - kGap) / rows;
        painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
                         colours[static_cast<size_t>(i)]);
    }
    return image;
}

std::vector<QColor> smallColours() {
    return {QColor(230, 20, 30),   QColor(255, 130, 0),   QColor(255, 220, 0),
            QColor(40, 180, 40),   QColor(0, 110, 40),    QColor(30, 160, 240),
            QColor(20, 50, 200),   QColor(140, 50, 190),  QColor(255, 100, 180),
            QColor(140, 80, 30),   QColor(250, 200, 160), QColor(175, 110, 70),
            QColor(130, 130, 130), QColor(0, 0, 0),       QColor(255, 255, 255)};
}

std::vector<QColor> largeColours() {
    std::vector<QColor> colours;
    // Rows of three: strong, light and dark of each family.
    const int families[][3][3] = {
        {{230, 20, 30}, {255, 140, 140}, {140, 10, 20}},     // red
        {{255, 130, 0}, {255, 195, 130}, {180, 80, 0}},      // orange
        {{255, 220, 0}, {255, 245, 150}, {200, 160, 0}},     // yellow
        {{150, 210, 30}, {210, 240, 150}, {90, 140, 10}},    // lime
        {{40, 170, 60}, {160, 225, 170}, {0, 95, 40}},       // green
        {{0, 180, 170}, {160, 235, 230}, {0, 110, 110}},     // teal
        {{30, 150, 240}, {170, 215, 255}, {10, 80, 170}},    // sky
        {{40, 60, 210}, {170, 175, 250}, {15, 25, 120}},     // blue
        {{140, 50, 190}, {215, 175, 240}, {80, 20, 120}},    // purple
        {{230, 60, 170}, {255, 185, 225}, {150, 20, 100}},   // pink
        {{140, 80, 30}, {130, 130, 20}, {85, 45, 15}},       // brown and olive
        {{255, 225, 200}, {240, 190, 150}, {200, 140, 100}}, // skin, light to mid
        {{165, 105, 65}, {120, 70, 40}, {60, 35, 25}},       // skin, mid to dark
        {{255, 255, 255}, {220, 220, 220}, {190, 190, 190}}, // white and light greys
        {{150, 150, 150}, {100, 100, 100}, {60, 60, 60}},    // greys
        {{0, 0, 0}, {255, 70, 0}, {0, 215, 120}},            // black, vermilion, jade
        {{255, 250, 210}, {220, 255, 220}, {235, 225, 255}}, // pastels
    };
    for (const auto& family : families)
        for (const auto& c : family)
            colours.emplace_back(c[0], c[1], c[2]);
    return colours;
}

} // namespace

void writePalettes(const QString& programDir) {
    makeFolder(programDir + book::layout::PalettesFolder);
    saveBmp24(programDir + book::layout::SmallPaletteFile, palette(smallColours(), 2));
    saveBmp24(programDir + book::layout::LargePaletteFile, palette(largeColours(), 3));
}

} // namespace binimus::content
