#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace binimus::test {

// A small program folder made for one test: a few drawings with GIF pages,
// logos, textures, palettes and a background tile, each optional.
class FixtureBook {
public:
    FixtureBook();

    const QString& path() const { return path_; }
    QString file(const QString& relative) const { return path_ + '/' + relative; }

    // Writes a GIF still picture of one colour (or the given picture).
    void writeGif(const QString& relative, QSize size, QColor colour = Qt::white) const;
    void writeGif(const QString& relative, const QImage& picture) const;
    void writeBmp(const QString& relative, QSize size, QColor colour) const;
    void writeText(const QString& relative, const QByteArray& bytes) const;
    void makeFolder(const QString& relative) const;

    // A drawing: its logo "<name>.gif" and pages 1.gif .. pages.gif, each
    // pageSize and white.
    void addDrawing(const QString& name, int pages, QSize pageSize = {100, 80}) const;

    // Makes a complete little book: two drawings (casa: 3 pages of 100 x 80,
    // pez: 2 pages of 120 x 90), a texture, both palettes, the background
    // tile (40 x 30, red top-left pixel) and the paint-bucket animation.
    void makeStandard() const;

private:
    QTemporaryDir dir_;
    QString path_;
};

// A GIF of frames 1 x 1 pixel each on a side x side screen, looping for ever:
// a few kilobytes that announce frames x side x side x 4 bytes of frames.
QByteArray manyFramesGif(int side, int frames);

// An 8-bit run-length coded BMP of width x height whose colour 0 is black and
// colour 1 white, with the given runs.
QByteArray rle8Bmp(int width, int height, const QByteArray& runs);

// A whole WAV file of silence: 16-bit mono PCM at 8 kHz, `samples` long.
QByteArray silentWav(int samples = 800);

// The colour of one pixel, as a QColor's RGB.
QRgb pixelAt(const QImage& image, int x, int y);

} // namespace binimus::test
