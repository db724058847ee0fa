#include "picture_kind.h"

#include "page_cleaning.h"
#include "regions.h"

#include <algorithm>
#include <allheaders.h>
#include <vector>

namespace binimus::pages {

namespace {

// The evened-out grey puts paper near 200: paper is what is at least this
// light, and a line drawing is mostly paper.
constexpr int PaperFrom = 185;
constexpr double MinPaperShare = 0.35;
// Mid tones: neither ink's black nor paper. A line's soft edge is a pixel or
// two of them; a photo's shading, a painting's wash and a posterised photo's
// flat steps are areas of them at least ToneAreaSide wide.
constexpr int MidToneFrom = 40;
constexpr int ToneAreaSide = 7;
constexpr double MaxToneAreaShare = 0.04;
// Light tones away from every line: a photo's sky, a pencil's shading.
constexpr int LightToneFrom = 150;
constexpr double MaxLightToneShare = 0.25;
// Solid ink: ink a square of a sixteenth of the picture's shorter side fits
// inside. The boldest outline is far thinner; a tyre, a window or a
// silhouette is not.
constexpr int SolidSideDivisor = 16;
constexpr int MinSolidSide = 15;
constexpr double MaxSolidInkShare = 0.75;
constexpr double MaxSolidAreaShare = 0.25;
constexpr double MaxInkShare = 0.5;

constexpr double MaxColourShare = 0.2;
constexpr int MinPaperLevel = 90;

// Pixels of an 8-bit picture with level in [from, to), as a binary picture.
PixPtr levelsWithin(Pix* grey, int from, int to) {
    const PixPtr below(pixThresholdToBinary(grey, to));
    const PixPtr darker(pixThresholdToBinary(grey, from));
    return PixPtr(pixSubtract(nullptr, below.get(), darker.get()));
}

double shareOf(Pix* pix, double area) {
    return area <= 0 ? 0.0 : countInk(pix) / area;
}

bool photoLooking(Pix* grey, Pix* ink) {
    const double area = static_cast<double>(pixGetWidth(grey)) * pixGetHeight(grey);
    const PixPtr dark(pixThresholdToBinary(grey, PaperFrom));
    if (1.0 - shareOf(dark.get(), area) < MinPaperShare)
        return true;
    const PixPtr mid = levelsWithin(grey, MidToneFrom, PaperFrom);
    const PixPtr toneAreas(pixOpenBrick(nullptr, mid.get(), ToneAreaSide, ToneAreaSide));
    if (shareOf(toneAreas.get(), area) > MaxToneAreaShare)
        return true;
    const PixPtr light = levelsWithin(grey, LightToneFrom, PaperFrom);
    const PixPtr nearLines(pixDilateBrick(nullptr, ink, 5, 5));
    const PixPtr loose(pixSubtract(nullptr, light.get(), nearLines.get()));
    return shareOf(loose.get(), area) > MaxLightToneShare;
}

bool mostlySolid(Pix* ink) {
    const int w = pixGetWidth(ink), h = pixGetHeight(ink);
    const double area = static_cast<double>(w) * h;
    const int inkCount = countInk(ink);
    if (inkCount == 0)
        return false;
    const int side = std::max(MinSolidSide, std::min(w, h) / SolidSideDivisor);
    const PixPtr solid(pixOpenBrick(nullptr, ink, side, side));
    const int solidCount = countInk(solid.get());
    return static_cast<double>(solidCount) / inkCount > MaxSolidInkShare ||
           solidCount / area > MaxSolidAreaShare || inkCount / area > MaxInkShare;
}

} // namespace

bool colouredOrDark(const QImage& picture) {
    const QImage small = laidOnWhite(picture)
                             .scaled(QSize(256, 256), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    const auto count = static_cast<size_t>(small.width()) * static_cast<size_t>(small.height());
    if (count == 0)
        return false;
    std::vector<int> channels[3];
    std::vector<int> levels;
    for (int y = 0; y < small.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(small.constScanLine(y));
        for (int x = 0; x < small.width(); ++x) {
            channels[0].push_back(qRed(line[x]));
            channels[1].push_back(qGreen(line[x]));
            channels[2].push_back(qBlue(line[x]));
            levels.push_back(qGray(line[x]));
        }
    }
    const auto percentile = [](std::vector<int> values, double share) {
        const auto at = values.begin() +
                        static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
        std::nth_element(values.begin(), at, values.end());
        return *at;
    };
    // The paper: what most of the brightest part of the picture is.
    double paper[3];
    for (int c = 0; c < 3; ++c)
        paper[c] = std::max(1, percentile(channels[c], 0.9)) / 255.0;
    qint64 coloured = 0;
    for (size_t i = 0; i < count; ++i) {
        double balanced[3];
        for (int c = 0; c < 3; ++c)
            balanced[c] = channels[c][i] / paper[c];
        const double high = std::max({balanced[0], balanced[1], balanced[2]});
        const double low = std::min({balanced[0], balanced[1], balanced[2]});
        coloured += high - low > 60;
    }
    return static_cast<double>(coloured) / static_cast<double>(count) > MaxColourShare ||
           percentile(levels, 0.5) < MinPaperLevel;
}

PictureKind kindOf(Pix* grey, Pix* ink) {
    if (photoLooking(grey, ink))
        return PictureKind::Photo;
    if (mostlySolid(ink))
        return PictureKind::MostlySolid;
    return PictureKind::LineArt;
}

} // namespace binimus::pages
