#pragma once

#include "book_layout.h"
#include "colour.h"
#include "gif_writer.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

namespace binimus::content {

// Any source that cannot be drawn or written stops the run: the build must
// notice a broken book rather than ship half of one.
class BookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const QString& message);

// Creates the folder (and its parents) or fails.
void makeFolder(const QString& path);

// Writers that fail the run instead of returning false.
void saveGif(const QString& path, const QImage& image);
void saveGifAnimation(const QString& path, const std::vector<GifFrame>& frames);
void saveBmp24(const QString& path, const QImage& image);
void saveBmp8(const QString& path, const QImage& image);
void saveIco(const QString& path, const QImage& image);

// Folder of the vector sources (art/).
QString artPath(const QString& relative);

// SVG rendering. The picture is drawn at `size` (the SVG's own size when
// empty) on an opaque `background`.
QSize svgSize(const QString& path);
QImage renderSvg(const QString& path, QSize size = {}, QColor background = Qt::white);
QImage renderSvgText(const QByteArray& svg, QSize size, QColor background = Qt::white);

// Line art: every pixel darker than mid-grey becomes black, all others white.
QImage thresholdToLineArt(const QImage& image);
bool isPureBlackAndWhite(const QImage& image);
bool hasWhiteBorder(const QImage& image, int margin);
// White regions (4-connected) that do not touch the picture's edge: the
// areas a child can fill.
int countClosedRegions(const QImage& image);
// The pixel count of each of those regions, in the order they were found.
std::vector<int> closedRegionSizes(const QImage& image);
// Share of the ink (0..1) that lies in strokes thinner than `width`
// pixels: ink that no all-ink width x width square (upright or turned 45
// degrees) covers.
double thinInkShare(const QImage& image, int width);
// The widest stroke, in pixels (1 to 12), that all but `share` of the ink
// holds: with share 0.2 the width most outlines reach.
int strokeWidthHeld(const QImage& image, double share);
// The sizes of the closed regions of at least `minArea` pixels that are
// slivers: more than `narrowShare` of their area lies where no disc `width`
// pixels across fits inside the region (the gap between two near-parallel
// lines, a thin crescent). A big area with a narrow neck or tail is none.
std::vector<int> sliverSizes(const QImage& image, int minArea, int width, double narrowShare);

// Animation frames drawn by code, shared by the animations of the program
// folder and their still first frames in the window design.
using FramePainter = std::function<void(QPainter&, double phase)>;
std::vector<GifFrame> paintFrames(QSize size, int count, int delayCs, QColor background,
                                  const FramePainter& paint);

struct Animation {
    QString name; // file name without ".gif"
    std::vector<GifFrame> frames;
};
std::vector<Animation> toolAnimations();   // pato, lapiz, recta, desplaza, reduce, aumenta
std::vector<Animation> letterAnimations(); // b, i, n, m, u, s

// 16-bit PCM mono samples in [-1, 1] at the given rate written as a WAV file.
QByteArray wavBytes(const std::vector<double>& samples, int sampleRate);

// The parts of the book, each writing into the program folder.
struct PageReport {
    QSize size;
    QString tier; // "easy", "medium" or "rich"
    bool pan = false;
    int regions = 0;
    int smallest = 0; // pixels in the smallest closed region
    int thinnest = 0; // stroke width, in pixels, that all but kThinInkShare of the ink holds
    int outline = 0;  // stroke width that all but kOutlineInkShare of the ink holds
    int slivers = 0;  // closed regions too narrow along most of their length
};
struct DrawingReport {
    QString name;
    int pages = 0;
    std::vector<PageReport> pageReports;
};

// What every page of the book must keep, so that it fits the window, fills
// cleanly with the bucket and suits its age.
namespace page_rules {
inline constexpr QSize kMaxSize(600, 520);
inline constexpr int kMargin = 12;
inline constexpr int kMaxPanPages = 2;
inline constexpr int kSpeck = 10;        // a region this small stays white after a fill
inline constexpr int kSmallRegion = 150; // hard to hit: at most two per page
inline constexpr int kMaxSmallRegions = 2;
inline constexpr int kMinLine = 4;
// Thresholded strokes lose a few pixels at joins and tips: a page may
// have this share of its ink thinner than kMinLine.
inline constexpr double kThinInkShare = 0.01;
// Outlines: the width most of the ink reaches; easy pages, for the
// youngest, keep bolder ones.
inline constexpr double kOutlineInkShare = 0.2;
inline constexpr int kMinOutline = 5;
inline constexpr int kMinEasyOutline = 6;
// A region a small child's click and eye can find: most of it lies within
// a disc this wide that fits inside it.
inline constexpr int kSliverWidth = 11;
inline constexpr double kSliverNarrowShare = 0.5;
struct Tier {
    const char* name;
    int minRegions;
    int maxRegions;
};
inline constexpr Tier kTiers[] = {{"easy", 6, 12}, {"medium", 12, 25}, {"rich", 25, 40}};
} // namespace page_rules

// Checks a rendered page against the rules; the failures, one per line.
QStringList pageProblems(const QImage& page, const QString& tier, bool pan, PageReport* report);

std::vector<DrawingReport> writeDrawings(const QString& programDir);
void writeTextures(const QString& programDir);
void writeBackground(const QString& programDir);
void writePalettes(const QString& programDir);
void writeAnimations(const QString& programDir, const QString& designDir);
void writeSounds(const QString& programDir);
void writeDesignPictures(const QString& designDir);

// The splash's sky behind the title letters; the letter pictures share it so
// that they sit on the illustration without a visible box.
inline const QColor kSplashSky(196, 228, 255);

} // namespace binimus::content
