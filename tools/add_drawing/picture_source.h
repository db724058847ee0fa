#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Reading the pictures a parent hands the importer: whatever was downloaded,
// so every read is capped, opens only regular files and never blocks, and a
// PDF's or an SVG's pages are drawn one at a time, only when asked for.
namespace binimus::add_drawing {

// A picture or document file is read whole into memory up to this size.
inline constexpr qint64 MaxInputFileBytes = 128 * 1024 * 1024;
// A compressed SVG (.svgz) is inflated up to this size; a line drawing's
// SVG is far smaller, a "zip bomb" far larger.
inline constexpr qint64 MaxSvgBytes = 32 * 1024 * 1024;

// What a file holds, told by its first bytes or by its name's extension.
// HEIC (HEIF) and AVIF, as phones save photos, are told apart only to say
// how to convert them: no Debian 12 Qt image plugin reads them.
enum class FileKind {
    Unknown,
    Pdf,
    Svg,
    CompressedSvg,
    Png,
    Jpeg,
    Gif,
    Bmp,
    WebP,
    Tiff,
    Heic,
    Avif
};

FileKind kindOfContent(const QByteArray& head);
FileKind kindOfName(const QString& name);
// "a PNG picture", "a PDF", ... for messages.
QString kindDescription(FileKind kind);

// The bytes of a regular file (a link to one is followed), at most cap of
// them. A folder, FIFO, device or socket is refused without being waited
// on. Empty with error set when it cannot be read.
// With head, only the file's first head bytes are read (the cap still
// applies to the whole file).
std::optional<QByteArray> readInputFile(const QByteArray& path, qint64 cap, QString* error,
                                        qint64 head = -1);

// The bytes gzip data inflates to, refused (empty, error set) past cap.
std::optional<QByteArray> inflateGzip(const QByteArray& compressed, qint64 cap, QString* error);

// Why an SVG must not be drawn, or nothing when it may: it may embed
// pictures only as data ("data:" URIs of PNG, JPEG, GIF, BMP, WebP or TIFF)
// and refer only inside itself ("#name"); a reference to a file, a link, a
// device or a style sheet would be read by the SVG renderer and is refused.
std::optional<QString> svgRefusal(const QByteArray& svg);

// A picture file opened for its pages: a raster picture and an SVG have
// one, a PDF one per page, a TIFF one per image it holds. Opening reads and checks the file but
// draws nothing, so the page count is known before any page costs memory.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // Opens the file at its native path. Null with error set when it cannot
    // be read or its content is not what its name says.
    static std::unique_ptr<PictureSource> open(const QByteArray& path, QString* error);

    virtual int pageCount() const = 0;
    // Page index (from 0), laid on white. Null with error set when it
    // cannot be drawn.
    virtual QImage page(int index, QString* error) = 0;

    // How a page is named to the user: the file, and the page's number when
    // the file has several.
    QString pageName(const QString& file, int index) const;

    // What the user should know though the file was read (a picture named
    // as another picture format).
    QStringList notes;
};

} // namespace binimus::add_drawing
