// Run by hand (its memory peak is the figure wanted, e.g. under
// /usr/bin/time -v): a 16384 x 16384 page whose white is one serpentine path
// one pixel wide, filled with a colour, then with a texture, then bordered
// fill, checking every pixel after each. The page is made in memory: a
// picture file that size is refused at load.
#include "flood_fill.h"

#include <QImage>
#include <cstdio>

namespace {

constexpr int Side = 16384;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// Odd columns are walls, open at alternate ends: a single corridor through
// every even column, 134 million pixels long.
bool wall(int x, int y) {
    return x % 2 == 1 && y != (x % 4 == 1 ? Side - 1 : 0);
}

long wrongPixels(const QImage& image, QRgb inside) {
    long wrong = 0;
    for (int y = 0; y < Side; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < Side; ++x)
            wrong += line[x] != (wall(x, y) ? Black : inside);
    }
    return wrong;
}

} // namespace

int main() {
    using namespace binimus;
    QImage page(Side, Side, QImage::Format_RGB32);
    if (page.isNull()) {
        std::puts("no memory for the page");
        return 1;
    }
    for (int y = 0; y < Side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < Side; ++x)
            line[x] = wall(x, y) ? Black : White;
    }
    int failures = 0;

    const QRect coloured = canvas::floodFillSurface(page, {0, 0}, colours::Red);
    const long wrongColour = wrongPixels(page, 0xFFFF0000);
    std::printf("colour fill: %dx%d changed, %ld wrong pixels\n", coloured.width(),
                coloured.height(), wrongColour);
    failures += wrongColour != 0;

    QImage sample(1, 1, QImage::Format_RGB32);
    sample.fill(qRgb(0, 128, 255));
    const QRect textured = canvas::textureFill(page, {Side - 2, Side / 2}, sample);
    const long wrongTexture = wrongPixels(page, 0xFF0080FF);
    std::printf("texture fill: %dx%d changed, %ld wrong pixels\n", textured.width(),
                textured.height(), wrongTexture);
    failures += wrongTexture != 0;

    const QRect bordered =
        canvas::floodFillBorder(page, {0, Side / 3}, colours::Black, colours::Green);
    const long wrongBorder = wrongPixels(page, 0xFF00FF00);
    std::printf("border fill: %dx%d changed, %ld wrong pixels\n", bordered.width(),
                bordered.height(), wrongBorder);
    failures += wrongBorder != 0;
    return failures == 0 ? 0 : 1;
}
