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

// Edges: where the level changes by at least EdgeRise across three pixels.
// A line drawing's edges are a line's sides, paper beyond each, or ink on
// one side; a photo's are steps between two tones, neither of them ink
// (a lit wall and a shaded vase, a posterised photo's flat levels). The
// sides are read StepReach pixels off, each a small square of flat tone.
constexpr int EdgeRise = 30;
constexpr int StepReach = 6;
constexpr int SideSquare = 5;
constexpr int StepRise = 30;
constexpr int FlatSpread = 25;
constexpr int InkDark = 90;
constexpr double MaxStepShare = 0.3;
constexpr double MinEdgeShare = 0.002;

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

// Share of the picture's edges that are steps between two tones, in the
// grey as it was (evening the light out would flatten a photo's tones).
double toneStepShare(const QImage& grey) {
    const int w = grey.width(), h = grey.height();
    const int half = SideSquare / 2;
    // A side's level: that of a flat square of tone around it, or none when
    // the square is not flat (a line's soft edge, a texture).
    const auto side = [&](int x, int y) {
        int low = 255, high = 0;
        for (int dy = -half; dy <= half; ++dy) {
            const uchar* line = grey.constScanLine(y + dy);
            for (int dx = -half; dx <= half; ++dx) {
                low = std::min<int>(low, line[x + dx]);
                high = std::max<int>(high, line[x + dx]);
            }
        }
        return high - low <= FlatSpread ? low : -1;
    };
    const int reach = StepReach + half;
    qint64 edges = 0, steps = 0;
    for (int y = reach; y < h - reach; ++y) {
        const uchar* above = grey.constScanLine(y - 1);
        const uchar* line = grey.constScanLine(y);
        const uchar* below = grey.constScanLine(y + 1);
        for (int x = reach; x < w - reach; ++x) {
            const int across = line[x + 1] - line[x - 1], down = below[x] - above[x];
            if (std::max(std::abs(across), std::abs(down)) < EdgeRise)
                continue;
            ++edges;
            const bool upright = std::abs(across) >= std::abs(down);
            const int before = upright ? side(x - StepReach, y) : side(x, y - StepReach);
            const int after = upright ? side(x + StepReach, y) : side(x, y + StepReach);
            steps += std::min(before, after) >= InkDark && std::abs(before - after) >= StepRise;
        }
    }
    const double area = static_cast<double>(w) * h;
    if (area <= 0 || static_cast<double>(edges) < MinEdgeShare * area)
        return 0.0;
    return static_cast<double>(steps) / static_cast<double>(edges);
}

bool photoLooking(const QImage& working, Pix* grey, Pix* ink) {
    if (toneStepShare(working) > MaxStepShare)
        return true;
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
    // A composite brick: a wide one costs a few shifts, not one a pixel.
    const PixPtr solid(pixOpenCompBrick(nullptr, ink, side, side));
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

PictureKind kindOf(const QImage& working, Pix* grey, Pix* ink) {
    if (photoLooking(working, grey, ink))
        return PictureKind::Photo;
    if (mostlySolid(ink))
        return PictureKind::MostlySolid;
    return PictureKind::LineArt;
}

} // namespace binimus::pages
