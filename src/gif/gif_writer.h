#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace binimus::gif {

// One frame of an animated GIF: the picture and how long it stays, in
// hundredths of a second.
struct GifFrame {
    QImage image;
    int delayCs = 10;
};

// The frames encoded as a GIF file's bytes, empty when they cannot be.
QByteArray encodeGif(const std::vector<GifFrame>& frames, bool loopForever);
QByteArray encodeGif(const QImage& image);

// Writes the frames as a GIF file. Pictures with at most 256 colours keep
// their exact colours (line art stays pure black and white); for others the
// colour table keeps the most used colours exactly and shares the rest out
// by median cut, so flat areas keep their colour. With loopForever the file carries the
// looping mark. All frames take the size of the first. Returns false when
// the file cannot be written. A new file gets the usual modes (0666 less the
// umask), so every account can read the book.
bool writeGif(const QString& path, const std::vector<GifFrame>& frames, bool loopForever);

// Writes a single still picture as a GIF file.
bool writeGif(const QString& path, const QImage& image);

} // namespace binimus::gif
