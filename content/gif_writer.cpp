/*
 * Writes a list of frames as one GIF file through giflib. One global colour table is built from
 * the pixels of every frame: it is exact when there are at most 256 distinct colours, and
 * otherwise a fixed table of a 6x6x6 cube plus 40 greys, which nearestIndex searches. The first
 * frame's size sets the size of the screen and of every image. The writer then puts the screen
 * descriptor and, if asked, the looping extension. For each frame it puts a graphics control block
 * (only when there are several frames) and a full-size image made of palette indices. The file
 * names no transparent colour.
 */
#include "gif_writer.h"

#include <gif_lib.h>

#include <QFile>
#include <QHash>

#include <array>
#include <memory>

namespace binimus::content {
namespace {

// colours is the palette in index order; index maps each opaque colour to its position. When exact
// is false, index is left empty and lookups search colours by distance.
struct ColourTable {
    std::vector<QRgb> colours;
    QHash<QRgb, int> index;
    bool exact = true;
};

// Collects the distinct colours of all frames; falls back to a 6x6x6 cube
// plus greys when there are more than a GIF palette can hold.
ColourTable buildColourTable(const std::vector<GifFrame>& frames, QSize size) {
    ColourTable table;
    for (const GifFrame& frame : frames) {
        const QImage image = frame.image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < size.height() && y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < size.width() && x < image.width(); ++x) {
                // The alpha byte is forced to 0xFF so that the keys match the lookup in
                // nearestIndex, which sets the same bits.
                const QRgb colour = line[x] | 0xFF000000u;
                if (!table.index.contains(colour)) {
                    // The 257th distinct colour ends the whole scan: this break and the two below
                    // leave all three loops, and the table is rebuilt as the fixed palette.
                    if (table.colours.size() == 256) {
                        table.exact = false;
                        break;
                    }
                    table.index.insert(colour, static_cast<int>(table.colours.size()));
                    table.colours.push_back(colour);
                }
            }
            if (!table.exact)
                break;
        }
        if (!table.exact)
            break;
    }
    if (table.exact)
        return table;

    table.colours.clear();
    table.index.clear();
    // Channel steps of 51 give 0, 51, ..., 255 on each axis, which makes 216 colours.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                table.colours.push_back(qRgb(r * 51, g * 51, b * 51));
    // grey * 255 / 41 spreads 40 greys strictly between black and white: grey 1 gives 6 and grey
    // 40 gives 248. With the cube that makes 256 entries, which fit 8 bits.
    for (int grey = 1; grey <= 40; ++grey) {
        const int level = grey * 255 / 41;
        table.colours.push_back(qRgb(level, level, level));
    }
    return table;
}

int nearestIndex(const ColourTable& table, QRgb colour) {
    // Every pixel in exact mode was seen while the table was built; a colour that is not in the
    // table falls back to index 0.
    if (table.exact)
        return table.index.value(colour | 0xFF000000u, 0);
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < table.colours.size(); ++i) {
        const long dr = qRed(colour) - qRed(table.colours[i]);
        const long dg = qGreen(colour) - qGreen(table.colours[i]);
        const long db = qBlue(colour) - qBlue(table.colours[i]);
        // A weighted squared distance that counts green most. For example, (100,100,100) is
        // 3*4+4*4+2*4=36 from cube entry (102,102,102) but only 3+4+2=9 from grey 99, so the grey
        // wins. On ties the earlier entry is kept, because the test is strict.
        const long distance = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// A deleter for unique_ptr, so that every early return below closes the open file.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

} // namespace

bool writeGif(const QString& path, const std::vector<GifFrame>& frames, bool loopForever) {
    // With no frames, or a null first frame, the function returns false and opens no file.
    if (frames.empty() || frames.front().image.isNull())
        return false;
    const QSize size = frames.front().image.size();
    const ColourTable table = buildColourTable(frames, size);

    // bits is the smallest power with 2^bits >= colour count, and never less than 1. For example,
    // 3 colours give bits 2 and a 4-entry map, and 256 colours give 8.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(table.colours.size()))
        ++bits;
    std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(1 << bits, nullptr));
    if (!map)
        return false;
    for (int i = 0; i < (1 << bits); ++i) {
        // Entries past the real colours are padded with black; no pixel maps to them.
        const QRgb colour = i < static_cast<int>(table.colours.size()) ? table.colours[i] : 0;
        map->Colors[i] = {static_cast<GifByteType>(qRed(colour)),
                          static_cast<GifByteType>(qGreen(colour)),
                          static_cast<GifByteType>(qBlue(colour))};
    }

    int error = 0;
    const QByteArray fileName = QFile::encodeName(path);
    // The false argument asks giflib not to check whether the file already exists, so an existing
    // file is overwritten.
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpenFileName(fileName.constData(), false, &error));
    if (!gif)
        return false;
    // Marks the file as GIF89, which the extension blocks below need.
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), size.width(), size.height(), bits, 0, map.get()) != GIF_OK)
        return false;

    if (loopForever) {
        // The NETSCAPE2.0 application extension: sub-block id 1, then a little-endian loop count
        // of 0, which means repeat forever.
        const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        const GifByteType loop[] = {1, 0, 0};
        if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(gif.get(), sizeof application, application) != GIF_OK ||
            EGifPutExtensionBlock(gif.get(), sizeof loop, loop) != GIF_OK ||
            EGifPutExtensionTrailer(gif.get()) != GIF_OK)
            return false;
    }

    std::vector<GifPixelType> line(static_cast<size_t>(size.width()));
    for (const GifFrame& frame : frames) {
        // A single still gets no graphics control block. Each frame of an animation keeps its own
        // delay, in hundredths of a second, and is left in place when the next one is drawn.
        if (frames.size() > 1) {
            GraphicsControlBlock control{};
            control.DisposalMode = DISPOSE_DO_NOT;
            control.DelayTime = frame.delayCs;
            control.TransparentColor = NO_TRANSPARENT_COLOR;
            std::array<GifByteType, 4> extension{};
            EGifGCBToExtension(&control, extension.data());
            if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, 4, extension.data()) != GIF_OK)
                return false;
        }
        // Each image covers the whole screen at (0, 0), is not interlaced and has no local map, so
        // it uses the global table.
        if (EGifPutImageDesc(gif.get(), 0, 0, size.width(), size.height(), false, nullptr) !=
            GIF_OK)
            return false;
        // Each frame is cropped to the first frame's size, so that every row written has exactly
        // size.width() entries.
        const QImage image = frame.image.convertToFormat(QImage::Format_RGB32)
                                 .copy(0, 0, size.width(), size.height());
        for (int y = 0; y < size.height(); ++y) {
            const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[static_cast<size_t>(x)] =
                    static_cast<GifPixelType>(nearestIndex(table, source[x]));
            if (EGifPutLine(gif.get(), line.data(), size.width()) != GIF_OK)
                return false;
        }
    }
    // The pointer is released first so that the deleter does not close the file a second time; the
    // result of this final close decides success.
    GifFileType* raw = gif.release();
    return EGifCloseFile(raw, &error) == GIF_OK;
}

// Writes a single still with delay 0 and no loop block; because there is one frame, no graphics
// control block is written either.
bool writeGif(const QString& path, const QImage& image) {
    return writeGif(path, {GifFrame{image, 0}}, false);
}

} // namespace binimus::content
