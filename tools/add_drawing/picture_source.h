#pragma once

#include "file_kind.h"
#include "import_message.h"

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

FileKind kindOfContent(const QByteArray& head);
FileKind kindOfName(const QString& name);

// Why a picture cannot be read, as a value; worded by wording().
using PictureError = std::optional<Message>;

// The bytes of a regular file (a link to one is followed), at most cap of
// them. A folder, FIFO, device or socket is refused without being waited
// on. Empty with error set when it cannot be read.
// With head, only the file's first head bytes are read (the cap still
// applies to the whole file).
std::optional<QByteArray> readInputFile(const QByteArray& path, qint64 cap, PictureError* error,
                                        qint64 head = -1);

// The bytes gzip data inflates to, refused (empty, error set) past cap. The
// error's details lack the file, which the caller puts first.
std::optional<QByteArray> inflateGzip(const QByteArray& compressed, qint64 cap,
                                      PictureError* error);

// Why an SVG must not be drawn, or nothing when it may: it may embed
// pictures only as data ("data:" URIs of PNG, JPEG, GIF, BMP, WebP or TIFF)
// and refer only inside itself ("#name"); a reference to a file, a link, a
// device or a style sheet would be read by the SVG renderer and is refused.
PictureError svgRefusal(const QByteArray& svg);

// A picture file opened for its pages: a raster picture and an SVG have
// one, a PDF one per page, a TIFF one per image it holds. Opening reads and checks the file but
// draws nothing, so the page count is known before any page costs memory.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // Opens the file at its native path. Null with error set when it cannot
    // be read or its content is not what its name says.
    static std::unique_ptr<PictureSource> open(const QByteArray& path, PictureError* error);

    virtual int pageCount() const = 0;
    // Page index (from 0), laid on white. Null with error set when it
    // cannot be drawn.
    virtual QImage page(int index, PictureError* error) = 0;

    // How a page is named to the user: the file, and the page's number when
    // the file has several.
    QString pageName(const QString& file, int index) const;

    // What the user should know though the file was read (a picture named
    // as another picture format).
    QList<Message> notes;
};

} // namespace binimus::add_drawing
