#pragma once

#include "book_layout.h"
#include "colour.h"
#include "gif_writer.h"
#include "page_standard.h"

#include <QColor>
#include <QImage>
#include <QSize>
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
void saveGifAnimation(const QString& path, const std::vector<gif::GifFrame>& frames);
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

// Animation frames drawn by code, shared by the animations of the program
// folder and their still first frames in the window design.
using FramePainter = std::function<void(QPainter&, double phase)>;
// Frames of `size`, or `scale` times larger with the same picture, for
// enlarged screens.
std::vector<gif::GifFrame> paintFrames(QSize size, int count, int delayCs, QColor background,
                                       const FramePainter& paint, int scale = 1);

struct Animation {
    QString name; // file name without ".gif"
    std::vector<gif::GifFrame> frames;
};
// pato, lapiz, recta, desplaza, reduce, aumenta; `scale` times larger.
std::vector<Animation> toolAnimations(int scale = 1);
// b, i, n, m, u, s; `scale` times larger.
std::vector<Animation> letterAnimations(int scale = 1);
// The animations' larger drawings for enlarged screens.
inline constexpr int SharpScales[] = {2, 3};

// 16-bit PCM mono samples in [-1, 1] at the given rate written as a WAV file.
QByteArray wavBytes(const std::vector<double>& samples, int sampleRate);

// The parts of the book, each writing into the program folder.
struct PageReport {
    pages::PageMeasures measures;
    pages::Tier tier = pages::Tier::Medium;
    bool pan = false;
};
struct DrawingReport {
    QString name;
    int pages = 0;
    std::vector<PageReport> pageReports;
};
// At most this many pages of the book are wider than the window, to show
// panning.
inline constexpr int MaxPanPages = 2;

std::vector<DrawingReport> writeDrawings(const QString& programDir);

// The texture sample box, 1455 x 1095 twips at 15 twips a pixel: the fill
// repeats a texture at this period, so every texture is drawn at it.
inline constexpr QSize TextureTile(97, 73);
// Why a texture would show seams where the fill repeats it: it is not the
// sample box's size, or where it meets its own first column (row) it
// changes more than between any two neighbours inside. Empty when it wraps.
QString textureSeam(const QImage& texture);
// Writes the textures; a texture that does not wrap stops the run.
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
