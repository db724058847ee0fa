/*
 * Builds test fixtures on disk inside a temporary folder, plus, as free functions, the bytes of
 * small WAV, GIF and BMP files put together by hand. Each writer first creates the parent folders,
 * then throws std::runtime_error when a file cannot be written. makeStandard combines addDrawing
 * and the writers into the book the window tests open, with paths taken from the book layout
 * constants.
 */
#include "fixture_book.h"

#include "book_files.h"
#include "book_layout.h"
#include "gif_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace binimus::test {

// dir_ is declared before path_, so it already exists when its path is copied.
FixtureBook::FixtureBook() : path_(dir_.path()) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
}

void FixtureBook::makeFolder(const QString& relative) const {
    QDir(path_).mkpath(relative);
}

void FixtureBook::writeGif(const QString& relative, QSize size, QColor colour) const {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    writeGif(relative, picture);
}

void FixtureBook::writeGif(const QString& relative, const QImage& picture) const {
    // The parent of a bare file name is ".", so a file at the top makes no new folder.
    makeFolder(QFileInfo(relative).path());
    if (!gif::writeGif(file(relative), picture))
        throw std::runtime_error("cannot write a fixture GIF");
}

void FixtureBook::writeBmp(const QString& relative, QSize size, QColor colour) const {
    makeFolder(QFileInfo(relative).path());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    if (!picture.save(file(relative), "BMP"))
        throw std::runtime_error("cannot write a fixture BMP");
}

void FixtureBook::writeText(const QString& relative, const QByteArray& bytes) const {
    makeFolder(QFileInfo(relative).path());
    QFile out(file(relative));
    // A short write counts as a failure, like a failed open.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a fixture file");
}

void FixtureBook::addDrawing(const QString& name, int pages, QSize pageSize) const {
    // mid(1) drops the first character of each layout path so that it joins path_ as a relative
    // name; each logo is 57 x 60 and blue.
    writeGif(book::layout::LogosFolder.mid(1) + QStringLiteral("/%1.gif").arg(name), QSize(57, 60),
             Qt::blue);
    const QString folder = book::layout::DrawingsFolder.mid(1) + QLatin1Char('/') + name;
    makeFolder(folder);
    for (int page = 1; page <= pages; ++page)
        writeGif(folder + QLatin1Char('/') + book::uncolouredPageName(page), pageSize, Qt::white);
}

void FixtureBook::makeStandard() const {
    const FixtureBook& book = *this;
    book.addDrawing(QStringLiteral("casa"), 3, QSize(100, 80));
    book.addDrawing(QStringLiteral("pez"), 2, QSize(120, 90));
    book.writeGif(book::layout::TexturesFolder.mid(1) + QStringLiteral("/a.gif"), QSize(97, 73),
                  Qt::cyan);
    book.writeBmp(book::layout::LargePaletteFile.mid(1), QSize(20, 40), Qt::green);
    book.writeBmp(book::layout::SmallPaletteFile.mid(1), QSize(20, 20), Qt::magenta);
    QImage tile(40, 30, QImage::Format_RGB32);
    tile.fill(QColor(200, 220, 255));
    // The red pixel marks the tile's origin, so a test can see where the tiling starts.
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    book.writeGif(book::layout::BackgroundTileFile.mid(1), tile);
    book.makeFolder(book::layout::AnimationsFolder.mid(1));
    std::vector<gif::GifFrame> duck;
    for (QColor colour : {QColor(Qt::yellow), QColor(Qt::darkYellow)}) {
        QImage frame(90, 91, QImage::Format_RGB32);
        frame.fill(colour);
        duck.push_back({frame, 10});
    }
    // This path is appended to path() as it stands, unlike the mid(1) paths above.
    if (!gif::writeGif(book.path() + book::layout::toolAnimationFile(0), duck, true))
        throw std::runtime_error("cannot write the fixture animation");
}

QByteArray silentWav(int samples) {
    QByteArray wav;
    const auto put32 = [&wav](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto put16 = [&wav](quint16 v) {
        wav.append(static_cast<char>(v & 0xFF));
        wav.append(static_cast<char>(v >> 8));
    };
    // Two bytes a sample: the default 800 samples give 1600 data bytes and a RIFF size of 36 +
    // 1600 = 1636, which counts everything after the first eight bytes.
    const auto bytes = static_cast<quint32>(samples * 2);
    wav += "RIFF";
    put32(36 + bytes);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);     // PCM
    put16(1);     // mono
    put32(8000);  // frames a second
    put32(16000); // bytes a second
    put16(2);     // bytes a frame
    put16(16);    // bits a sample
    wav += "data";
    put32(bytes);
    wav.append(QByteArray(static_cast<qsizetype>(bytes), '\0'));
    return wav;
}

QByteArray manyFramesGif(int side, int frames) {
    // A 16-bit value, low byte first.
    const auto u16 = [](int value) {
        return QByteArray(1, static_cast<char>(value & 0xFF)) +
               QByteArray(1, static_cast<char>((value >> 8) & 0xFF));
    };
    QByteArray gif = "GIF89a" + u16(side) + u16(side) + QByteArray("\x80\x00\x00", 3) +
                     QByteArray("\xff\xff\xff\xff\x00\x00", 6) +
                     QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int i = 0; i < frames; ++i)
        gif += QByteArray("\x21\xf9\x04\x04\x02\x00\x00\x00,", 9) + u16(i % side) + u16(0) +
               u16(1) + u16(1) + QByteArray("\x00\x02\x02\x4c\x01\x00", 6);
    return gif + ';';
}

namespace {

QByteArray littleEndian(quint32 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

} // namespace

QByteArray rle8Bmp(int width, int height, const QByteArray& runs) {
    const auto le = littleEndian;
    const QByteArray palette("\0\0\0\0\xff\xff\xff\0", 8);
    // The runs start after the 14-byte file header, the 40-byte info header and the 8-byte
    // palette, at offset 62; the file's size is 62 plus the runs.
    const quint32 offset = 14 + 40 + 8;
    const auto runBytes = static_cast<quint32>(runs.size());
    return "BM" + le(offset + runBytes, 4) + le(0, 4) + le(offset, 4) + le(40, 4) +
           le(static_cast<quint32>(width), 4) + le(static_cast<quint32>(height), 4) + le(1, 2) +
           le(8, 2) + le(1, 4) + le(runBytes, 4) + le(2835, 4) + le(2835, 4) + le(2, 4) + le(0, 4) +
           palette + runs;
}

QRgb pixelAt(const QImage& image, int x, int y) {
    // Drops the alpha byte so that colours compare by RGB alone.
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace binimus::test
