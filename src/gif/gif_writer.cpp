#include "gif_writer.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <array>
#include <gif_lib.h>
#include <memory>

namespace binimus::gif {
namespace {

struct ColourTable {
    std::vector<QRgb> colours;
    QHash<QRgb, int> index;
    bool exact = true;
};

struct ColourCount {
    QRgb colour;
    qint64 count;
};

int channel(QRgb colour, int which) {
    return which == 0 ? qRed(colour) : which == 1 ? qGreen(colour) : qBlue(colour);
}

// Median cut: splits the colours into boxes, each time cutting the box with
// the widest channel range at its weighted median, and returns the weighted
// mean of each box. Our own rather than giflib's GifQuantizeBuffer: that one
// cuts a histogram of five bits a channel, so even the colours a picture
// keeps exactly (its palette's flat areas) would come back rounded, and it
// quantizes one buffer, not one table shared by an animation's frames.
std::vector<QRgb> medianCut(std::vector<ColourCount> colours, int budget) {
    struct Box {
        size_t begin, end;
    };
    std::vector<Box> boxes;
    if (!colours.empty())
        boxes.push_back({0, colours.size()});
    auto widest = [&](const Box& box, int& which) {
        int best = -1;
        for (int c = 0; c < 3; ++c) {
            int low = 255, high = 0;
            for (size_t i = box.begin; i < box.end; ++i) {
                low = std::min(low, channel(colours[i].colour, c));
                high = std::max(high, channel(colours[i].colour, c));
            }
            if (high - low > best) {
                best = high - low;
                which = c;
            }
        }
        return best;
    };
    while (static_cast<int>(boxes.size()) < budget) {
        int pick = -1, pickChannel = 0, pickRange = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            int which = 0;
            const int range = widest(boxes[b], which);
            if (boxes[b].end - boxes[b].begin > 1 && range > pickRange) {
                pick = static_cast<int>(b);
                pickChannel = which;
                pickRange = range;
            }
        }
        if (pick < 0)
            break;
        const Box box = boxes[static_cast<size_t>(pick)];
        std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
                  colours.begin() + static_cast<std::ptrdiff_t>(box.end),
                  [pickChannel](const ColourCount& a, const ColourCount& b) {
                      return channel(a.colour, pickChannel) < channel(b.colour, pickChannel);
                  });
        qint64 total = 0;
        for (size_t i = box.begin; i < box.end; ++i)
            total += colours[i].count;
        qint64 running = 0;
        size_t cut = box.begin + 1;
        for (size_t i = box.begin; i + 1 < box.end; ++i) {
            running += colours[i].count;
            cut = i + 1;
            if (running * 2 >= total)
                break;
        }
        boxes[static_cast<size_t>(pick)] = {box.begin, cut};
        boxes.push_back({cut, box.end});
    }
    std::vector<QRgb> result;
    for (const Box& box : boxes) {
        qint64 r = 0, g = 0, b = 0, n = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            r += qRed(colours[i].colour) * colours[i].count;
            g += qGreen(colours[i].colour) * colours[i].count;
            b += qBlue(colours[i].colour) * colours[i].count;
            n += colours[i].count;
        }
        result.push_back(qRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                              static_cast<int>((b + n / 2) / n)));
    }
    return result;
}

// Pictures with at most 256 colours keep them exactly. Others keep their
// most used colours exactly (flat areas and outlines stay clean) and share
// the rest of the table, found by median cut, among the anti-aliased edges.
// A pixel less than half covered is left out of the picture (GIF has no
// partial cover).
bool isClear(QRgb pixel) {
    return qAlpha(pixel) < 128;
}

// The frame as non-premultiplied ARGB, the picture's size.
QImage argbFrame(const GifFrame& frame, QSize size) {
    return frame.image.convertToFormat(QImage::Format_ARGB32)
        .copy(0, 0, size.width(), size.height());
}

bool hasClearPixels(const std::vector<GifFrame>& frames, QSize size) {
    for (const GifFrame& frame : frames) {
        if (!frame.image.hasAlphaChannel())
            continue;
        const QImage image = argbFrame(frame, size);
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (isClear(line[x]))
                    return true;
        }
    }
    return false;
}

// `room` is the number of table entries the colours may take.
ColourTable buildColourTable(const std::vector<GifFrame>& frames, QSize size, size_t room) {
    QHash<QRgb, qint64> counts;
    qint64 pixels = 0;
    for (const GifFrame& frame : frames) {
        const QImage image = argbFrame(frame, size);
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (isClear(line[x]))
                    continue;
                ++counts[line[x] | 0xFF000000u];
                ++pixels;
            }
        }
    }
    std::vector<ColourCount> all;
    all.reserve(static_cast<size_t>(counts.size()));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        all.push_back({it.key(), it.value()});
    std::sort(all.begin(), all.end(), [](const ColourCount& a, const ColourCount& b) {
        return a.count != b.count ? a.count > b.count : a.colour < b.colour;
    });

    ColourTable table;
    table.exact = all.size() <= room;
    constexpr size_t kReserved = 96;
    size_t kept = 0;
    while (kept < all.size() &&
           (table.exact || (kept < kReserved && all[kept].count * 500 >= pixels)))
        ++kept;
    for (size_t i = 0; i < kept; ++i) {
        table.index.insert(all[i].colour, static_cast<int>(i));
        table.colours.push_back(all[i].colour);
    }
    if (!table.exact) {
        const std::vector<ColourCount> rest(all.begin() + static_cast<std::ptrdiff_t>(kept),
                                            all.end());
        for (QRgb colour : medianCut(rest, static_cast<int>(room - kept)))
            table.colours.push_back(colour);
    }
    return table;
}

int nearestIndex(ColourTable& table, QRgb colour) {
    colour |= 0xFF000000u;
    const auto found = table.index.constFind(colour);
    if (found != table.index.cend())
        return found.value();
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < table.colours.size(); ++i) {
        const long dr = qRed(colour) - qRed(table.colours[i]);
        const long dg = qGreen(colour) - qGreen(table.colours[i]);
        const long db = qBlue(colour) - qBlue(table.colours[i]);
        const long distance = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    // Remember the answer: pictures repeat their colours a lot.
    table.index.insert(colour, best);
    return best;
}

// giflib hands the encoded bytes here; they are kept in memory so the file is
// created by the caller with the usual modes (giflib's own files are 0600,
// unreadable to other accounts).
int appendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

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

QByteArray encodeGif(const std::vector<GifFrame>& frames, bool loopForever) {
    if (frames.empty() || frames.front().image.isNull())
        return {};
    const QSize size = frames.front().image.size();
    // Clear pixels get an entry of their own, the last one, marked
    // transparent; the rest of the table is the colours'.
    const bool clear = hasClearPixels(frames, size);
    ColourTable table = buildColourTable(frames, size, clear ? 255 : 256);
    const int clearIndex = clear ? static_cast<int>(table.colours.size()) : NO_TRANSPARENT_COLOR;
    const int entries = static_cast<int>(table.colours.size()) + (clear ? 1 : 0);

    int bits = 1;
    while ((1 << bits) < entries)
        ++bits;
    std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(1 << bits, nullptr));
    if (!map)
        return {};
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb colour = i < static_cast<int>(table.colours.size()) ? table.colours[i] : 0;
        map->Colors[i] = {static_cast<GifByteType>(qRed(colour)),
                          static_cast<GifByteType>(qGreen(colour)),
                          static_cast<GifByteType>(qBlue(colour))};
    }

    QByteArray encoded;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&encoded, appendBytes, &error));
    if (!gif)
        return {};
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), size.width(), size.height(), bits, clear ? clearIndex : 0,
                          map.get()) != GIF_OK)
        return {};

    if (loopForever) {
        const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        const GifByteType loop[] = {1, 0, 0};
        if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(gif.get(), sizeof application, application) != GIF_OK ||
            EGifPutExtensionBlock(gif.get(), sizeof loop, loop) != GIF_OK ||
            EGifPutExtensionTrailer(gif.get()) != GIF_OK)
            return {};
    }

    std::vector<GifPixelType> line(static_cast<size_t>(size.width()));
    for (const GifFrame& frame : frames) {
        if (frames.size() > 1 || clear) {
            GraphicsControlBlock control{};
            // Each frame is whole: with clear pixels, the one before is
            // cleared first so that it never shows through.
            control.DisposalMode = clear ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
            control.DelayTime = frame.delayCs;
            control.TransparentColor = clearIndex;
            std::array<GifByteType, 4> extension{};
            EGifGCBToExtension(&control, extension.data());
            if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, 4, extension.data()) != GIF_OK)
                return {};
        }
        if (EGifPutImageDesc(gif.get(), 0, 0, size.width(), size.height(), false, nullptr) !=
            GIF_OK)
            return {};
        const QImage image = argbFrame(frame, size);
        for (int y = 0; y < size.height(); ++y) {
            const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[static_cast<size_t>(x)] = static_cast<GifPixelType>(
                    clear && isClear(source[x]) ? clearIndex : nearestIndex(table, source[x]));
            if (EGifPutLine(gif.get(), line.data(), size.width()) != GIF_OK)
                return {};
        }
    }
    GifFileType* raw = gif.release();
    if (EGifCloseFile(raw, &error) != GIF_OK)
        return {};
    return encoded;
}

QByteArray encodeGif(const QImage& image) {
    return encodeGif({GifFrame{image, 0}}, false);
}

bool writeGif(const QString& path, const std::vector<GifFrame>& frames, bool loopForever) {
    const QByteArray encoded = encodeGif(frames, loopForever);
    if (encoded.isEmpty())
        return false;
    // Created anew (never rewritten in place, nor through a link) with 0666
    // less the umask, as every other program does: a file an older build
    // left with other modes gets the usual ones.
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
           file.write(encoded) == encoded.size() && file.flush();
}

bool writeGif(const QString& path, const QImage& image) {
    return writeGif(path, {GifFrame{image, 0}}, false);
}

} // namespace binimus::gif
