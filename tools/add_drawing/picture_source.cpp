/*
 * Works out what a handed-in file is from its first bytes and its name, refuses what cannot or
 * must not be drawn, and wraps the rest in a PictureSource whose pages are drawn one at a time on
 * request. open() reads a 1024-byte head and classifies it with kindOfContent, then weighs that
 * against kindOfName. It reads PDF, SVG and TIFF whole at once, while a one-image raster is left
 * for RasterSource::page to read. A compressed SVG is inflated under MaxSvgBytes, and every SVG
 * passes svgRefusal before an SvgSource is built. Each failure is reported through the
 * PictureError out-parameter, with a null result.
 */
#include "picture_source.h"

#include "file_system.h"
#include "page_cleaning.h"
#include "picture_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>
#include <QScopeGuard>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace binimus::add_drawing {

namespace {

// A picture drawn from a vector source (SVG, PDF) is drawn at this size.
constexpr int VectorLongSide = 1600;

// Native path bytes turned into text for messages by Qt's file-name decoding.
QString shown(const QByteArray& path) {
    return QFile::decodeName(path);
}

// A phone's photo format that cannot be read here.
bool isUnreadablePhoto(FileKind kind) {
    return kind == FileKind::Heic || kind == FileKind::Avif;
}

// True for the bitmap formats handed to QImageReader: every known kind except PDF, both SVG kinds
// and the phone formats that cannot be read.
bool isRaster(FileKind kind) {
    return kind != FileKind::Unknown && kind != FileKind::Pdf && kind != FileKind::Svg &&
           kind != FileKind::CompressedSvg && !isUnreadablePhoto(kind);
}

// ISO base media files (HEIF, AVIF) open with an "ftyp" box: its size, the
// type, the major brand, a version, then the compatible brands. A file
// whose brands include AVIF's is AVIF (they name HEIF's "mif1" too).
FileKind isoMediaKind(const QByteArray& head) {
    // Offsets: 0–3 hold the box size, big-endian; 4–7 hold "ftyp"; 8–11 the major brand; 12–15 the
    // minor version, which is skipped; compatible brands start at 16. A head under 12 bytes or
    // without "ftyp" is not ISO media.
    if (head.size() < 12 || head.mid(4, 4) != "ftyp")
        return FileKind::Unknown;
    const auto byte = [&](int at) { return quint32(quint8(head[at])); };
    const qsizetype boxSize = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    // The brand list stops at the box's end or the head's end, whichever comes first; a box size
    // under 12 is raised to 12, so only the major brand is read. E.g. a box size of 32 in a
    // 1024-byte head gives end 32 and brands at 16, 20, 24 and 28.
    const qsizetype end = std::min(head.size(), std::max<qsizetype>(boxSize, 12));
    QList<QByteArray> brands{head.mid(8, 4)};
    for (qsizetype at = 16; at + 4 <= end; at += 4)
        brands.append(head.mid(at, 4));
    static const char* const avif[] = {"avif", "avis"};
    static const char* const heif[] = {"heic", "heix", "heim", "heis", "hevc",
                                       "hevx", "heif", "mif1", "msf1"};
    // AVIF brands are checked first, so a file listing both "avif" and "mif1" is AVIF, not HEIF.
    for (const char* brand : avif)
        if (brands.contains(brand))
            return FileKind::Avif;
    for (const char* brand : heif)
        if (brands.contains(brand))
            return FileKind::Heic;
    return FileKind::Unknown;
}

bool isSvg(FileKind kind) {
    return kind == FileKind::Svg || kind == FileKind::CompressedSvg;
}

class RasterSource : public PictureSource {
public:
    // A TIFF holds as many pages as images (a scanner's multi-page file);
    // other pictures one (an animated GIF or WebP is its first frame). The
    // importer's cap on pages counts them before any is drawn.
    // A picture of one image is read whole only when its page is drawn, so
    // the pictures waiting their turn take no memory; a TIFF is read whole
    // to count its images, and kept.
    RasterSource(QByteArray path, QByteArray bytes, QString name, FileKind kind)
        : path_(std::move(path)), bytes_(std::move(bytes)), name_(std::move(name)) {
        // Only a TIFF is counted; a count below 1 still leaves one page, so an unreadable TIFF
        // fails when that page is drawn.
        if (kind == FileKind::Tiff) {
            QBuffer buffer(&bytes_);
            buffer.open(QIODevice::ReadOnly);
            pages_ = std::max(1, QImageReader(&buffer, "tiff").imageCount());
        }
    }
    int pageCount() const override { return pages_; }
    QImage page(int index, PictureError* error) override {
        // A one-image picture arrives from open() with empty bytes, so each call rereads the file
        // under the same cap; the guard below drops the bytes again on every exit path, so nothing
        // is held between calls.
        if (pages_ == 1) {
            auto whole = readInputFile(path_, MaxInputFileBytes, error);
            if (!whole)
                return {};
            bytes_ = std::move(*whole);
        }
        const auto forget = qScopeGuard([this] {
            if (pages_ == 1)
                bytes_ = QByteArray();
        });
        QBuffer buffer(&bytes_);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // Applies the orientation stored in the file, such as a phone photo's EXIF rotation, while
        // reading.
        reader.setAutoTransform(true);
        // Index 0 needs no jump; a later index the reader cannot reach is reported with its
        // 1-based page number.
        if (index > 0 && !reader.jumpToImage(index)) {
            *error = Message{Reason::PageNotReadable, {name_, QString::number(index + 1)}};
            return {};
        }
        // size() reads only the header, so an oversized picture is refused before its pixels are
        // decoded; when the header gives no valid size the check is skipped and read() decides.
        const QSize size = reader.size();
        if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
                               qint64(size.width()) * size.height() > MaxPicturePixels)) {
            *error =
                Message{Reason::PictureTooLarge,
                        {name_, QString::number(size.width()), QString::number(size.height())}};
            return {};
        }
        const QImage picture = reader.read();
        if (picture.isNull()) {
            *error = Message{Reason::PictureNotReadable, {name_, reader.errorString()}};
            return {};
        }
        return pages::laidOnWhite(picture);
    }

private:
    // Native path, kept so a one-image picture can be reread on each page() call.
    QByteArray path_;
    QByteArray bytes_;
    QString name_;
    // 1 for every picture but a TIFF, whose count the constructor sets.
    int pages_ = 1;
};

class SvgSource : public PictureSource {
public:
    explicit SvgSource(QByteArray svg, QString name)
        : svg_(std::move(svg)), name_(std::move(name)) {}
    int pageCount() const override { return 1; }
    QImage page(int, PictureError* error) override {
        QSvgRenderer renderer(svg_);
        // An SVG without a usable viewBox is refused even when it parses, since the drawn size is
        // derived from it.
        const QSizeF size = renderer.viewBoxF().size();
        if (!renderer.isValid() || size.isEmpty()) {
            *error = Message{Reason::SvgNotDrawable, {name_}};
            return {};
        }
        // The viewBox is scaled so its longer side is VectorLongSide, e.g. a 200×100 viewBox draws
        // at 1600×800; expandedTo keeps a hairline viewBox from giving a zero side.
        const QSize drawn = size.scaled(VectorLongSide, VectorLongSide, Qt::KeepAspectRatio)
                                .toSize()
                                .expandedTo(QSize(1, 1));
        QImage picture(drawn, QImage::Format_RGB32);
        // Filled white first, so parts the SVG leaves transparent come out white in the opaque
        // RGB32 image.
        picture.fill(Qt::white);
        QPainter painter(&picture);
        // Without a target rectangle the renderer fills the whole image.
        renderer.render(&painter);
        painter.end();
        return picture;
    }

private:
    QByteArray svg_;
    QString name_;
};

class PdfSource : public PictureSource {
public:
    // The document reads from buffer_, which wraps bytes_; members are destroyed in reverse order,
    // so document_ goes before the buffer and the bytes it reads.
    PdfSource(QByteArray bytes, QString name) : bytes_(std::move(bytes)), name_(std::move(name)) {
        buffer_.setBuffer(&bytes_);
        buffer_.open(QIODevice::ReadOnly);
        document_.load(&buffer_);
    }
    // open() refuses a PDF that did not load or has no pages.
    bool isReady() const {
        return document_.status() == QPdfDocument::Status::Ready && document_.pageCount() > 0;
    }
    int pageCount() const override { return document_.pageCount(); }
    QImage page(int index, PictureError* error) override {
        const QSizeF points = document_.pagePointSize(index);
        // A page whose point size has no positive side is refused before drawing.
        const double side = std::max(points.width(), points.height());
        if (side <= 0) {
            *error = Message{Reason::PageHasNoSize, {name_, QString::number(index + 1)}};
            return {};
        }
        // Scaled so the longer side is VectorLongSide pixels. An A4 page of 595×842 points gives a
        // scale of 1600/842 ≈ 1.90 and a 1131×1600 image; each side is at least 1.
        const double scale = VectorLongSide / side;
        const QSize size(std::max(1, static_cast<int>(std::lround(points.width() * scale))),
                         std::max(1, static_cast<int>(std::lround(points.height() * scale))));
        const QImage rendered = document_.render(index, size);
        if (rendered.isNull()) {
            *error = Message{Reason::PageNotDrawn, {name_, QString::number(index + 1)}};
            return {};
        }
        return pages::laidOnWhite(rendered);
    }

private:
    QByteArray bytes_;
    QString name_;
    QBuffer buffer_;
    QPdfDocument document_;
};

// The payload of a "data:" URI, or nothing when it is not one that can be
// decoded.
std::optional<QByteArray> dataUriPayload(const QString& uri) {
    // Everything before the first comma is the header (media type and flags) and the rest is the
    // payload. E.g. "data:image/png;base64,…" is base64-decoded, and a header without ";base64" is
    // percent-decoded. Invalid base64 makes the whole URI undecodable rather than half-decoded.
    const qsizetype comma = uri.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    const QString header = uri.left(comma);
    const QByteArray data = uri.mid(comma + 1).toLatin1();
    if (header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
        const auto decoded = QByteArray::fromBase64Encoding(
            data, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        return decoded.decoded;
    }
    return QByteArray::fromPercentEncoding(data);
}

// Judges one href value. A "#" fragment points inside the document and passes, and a data: URI
// passes only when its decoded bytes start like a raster picture. Any other value, an empty one
// included, is refused with its first 80 characters as the detail.
PictureError referenceRefusal(const QString& value) {
    const QString reference = value.trimmed();
    if (reference.startsWith(QLatin1Char('#')))
        return std::nullopt;
    if (reference.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        const auto payload = dataUriPayload(reference);
        // Only raster pictures: an SVG inside would be drawn with its own references.
        if (payload && isRaster(kindOfContent(payload->left(64))))
            return std::nullopt;
        return Message{Reason::SvgEmbedsOther};
    }
    return Message{Reason::SvgRefersOutside, {reference.left(80)}};
}

} // namespace

// Magic numbers are tested in a fixed order and the first match wins. Any gzip stream is taken as
// compressed SVG here, and open() later refuses one that does not inflate to SVG.
FileKind kindOfContent(const QByteArray& head) {
    if (head.startsWith("%PDF-"))
        return FileKind::Pdf;
    if (head.startsWith("\x89PNG"))
        return FileKind::Png;
    if (head.startsWith("\xFF\xD8\xFF"))
        return FileKind::Jpeg;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return FileKind::Gif;
    if (head.startsWith("BM"))
        return FileKind::Bmp;
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return FileKind::WebP;
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)))
        return FileKind::Tiff;
    if (head.startsWith("\x1F\x8B"))
        return FileKind::CompressedSvg;
    if (const FileKind media = isoMediaKind(head); media != FileKind::Unknown)
        return media;
    // Text that starts like XML or SVG, after a byte-order mark and blanks.
    QByteArray text = head;
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.mid(3);
    text = text.trimmed();
    if (text.startsWith("<?xml") || text.startsWith("<svg") || text.startsWith("<!--") ||
        text.startsWith("<!DOCTYPE"))
        return FileKind::Svg;
    // A PDF may carry a few bytes of junk before its header.
    if (head.left(1024).contains("%PDF-"))
        return FileKind::Pdf;
    return FileKind::Unknown;
}

FileKind kindOfName(const QString& name) {
    // Only the last suffix counts, case-folded, so "scan.PDF" is PDF and "picture.svg.gz" is
    // Unknown.
    const QString suffix = QFileInfo(name).suffix().toLower();
    static const std::pair<const char*, FileKind> suffixes[] = {
        {"pdf", FileKind::Pdf},   {"svg", FileKind::Svg},   {"svgz", FileKind::CompressedSvg},
        {"png", FileKind::Png},   {"jpg", FileKind::Jpeg},  {"jpeg", FileKind::Jpeg},
        {"jpe", FileKind::Jpeg},  {"gif", FileKind::Gif},   {"bmp", FileKind::Bmp},
        {"dib", FileKind::Bmp},   {"webp", FileKind::WebP}, {"tif", FileKind::Tiff},
        {"tiff", FileKind::Tiff}, {"heic", FileKind::Heic}, {"heif", FileKind::Heic},
        {"hif", FileKind::Heic},  {"avif", FileKind::Avif}};
    for (const auto& [text, kind] : suffixes)
        if (suffix == QLatin1String(text))
            return kind;
    return FileKind::Unknown;
}

std::optional<QByteArray> readInputFile(const QByteArray& path, qint64 cap, PictureError* error,
                                        qint64 head) {
    // Regular files only, following a link at the final name; FileRead's failure picks the message
    // below.
    FileRead file = readRegularFile(AT_FDCWD, path, cap, LinkAtName::Follow, head);
    switch (file.failure) {
    case FileRead::Failure::None:
        return std::move(file.bytes);
    case FileRead::Failure::CannotOpen:
        *error = Message{Reason::FileCannotOpen,
                         {shown(path), QString::fromLocal8Bit(std::strerror(file.error))}};
        break;
    case FileRead::Failure::NotRegular:
        *error = Message{Reason::FileNotPlain, {shown(path)}};
        break;
    // Sizes appear in whole MiB, rounded down: a 200.5 MiB file against the 128 MiB cap reads
    // "200" and "128".
    case FileRead::Failure::TooLarge:
        *error = Message{Reason::FileTooLarge,
                         {shown(path), QString::number(file.size / (1024 * 1024)),
                          QString::number(cap / (1024 * 1024))}};
        break;
    case FileRead::Failure::CannotRead:
        *error = Message{Reason::FileCannotRead,
                         {shown(path), QString::fromLocal8Bit(std::strerror(file.error))}};
        break;
    }
    return std::nullopt;
}

std::optional<QByteArray> inflateGzip(const QByteArray& compressed, qint64 cap,
                                      PictureError* error) {
    // Zero-initialised, so zalloc, zfree and opaque are null and zlib uses its own allocator.
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header, as .svgz files have.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        *error = Message{Reason::SvgzCannotUnpack};
        return std::nullopt;
    }
    // inflateEnd runs on every return after a successful init.
    const auto end = qScopeGuard([&stream] { inflateEnd(&stream); });
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    QByteArray out;
    // Output is taken 64 KiB at a time, and the cap is checked before each chunk is appended, so
    // the result never grows past cap.
    char chunk[64 * 1024];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            *error = Message{Reason::SvgzDamaged};
            return std::nullopt;
        }
        const qsizetype produced = static_cast<qsizetype>(sizeof chunk - stream.avail_out);
        if (out.size() + produced > cap) {
            *error = Message{Reason::SvgzTooLarge, {QString::number(cap / (1024 * 1024))}};
            return std::nullopt;
        }
        out.append(chunk, produced);
        // A round that still reports Z_OK yet produced nothing with all input used up means the
        // gzip data ended before its end marker, and it is refused as cut short.
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            *error = Message{Reason::SvgzCutShort};
            return std::nullopt;
        }
    }
    return out;
}

// Walks every token and returns the first reason found, so a refused reference is reported even
// when the XML breaks later on; only a document with nothing refused and a parse error gets
// SvgNotXml.
PictureError svgRefusal(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // Both a plain href and any prefixed one, such as xlink:href, are judged.
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                if (attribute.name() == QLatin1String("href") ||
                    attribute.qualifiedName().endsWith(QLatin1String(":href")))
                    if (auto why = referenceRefusal(attribute.value().toString()))
                        return why;
            break;
        case QXmlStreamReader::ProcessingInstruction:
            // A style sheet named here is read from its file by the renderer.
            if (xml.processingInstructionTarget() == QLatin1String("xml-stylesheet"))
                return Message{Reason::SvgStyleSheet};
            break;
        case QXmlStreamReader::DTD:
            // An entity with a system or public identifier names outside content; internal
            // entities pass.
            for (const QXmlStreamEntityDeclaration& entity : xml.entityDeclarations())
                if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())
                    return Message{Reason::SvgEntity};
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return Message{Reason::SvgNotXml, {xml.errorString()}};
    return std::nullopt;
}

QString PictureSource::pageName(const QString& file, int index) const {
    return pageCount() > 1
               ? QCoreApplication::translate("Import", "%1 page %2").arg(file).arg(index + 1)
               : file;
}

std::unique_ptr<PictureSource> PictureSource::open(const QByteArray& path, PictureError* error) {
    const QString name = shown(path);
    // What the file is, told by its first bytes.
    const auto head = readInputFile(path, MaxInputFileBytes, error, 1024);
    if (!head)
        return nullptr;
    const FileKind content = kindOfContent(*head);
    const FileKind named = kindOfName(name);
    if (content == FileKind::Unknown) {
        *error = Message{Reason::NotAPicture, {name}};
        return nullptr;
    }
    if (isUnreadablePhoto(content)) {
        *error = Message{Reason::PhoneFormat, {name, kindDetail(content)}};
        return nullptr;
    }
    QList<Message> notes;
    // A picture named as another picture format reads by its content (a
    // photo named .heic may well be a JPEG); a picture named as a document
    // (or the other way) is surely a mistake.
    if (named != FileKind::Unknown && named != content) {
        // Examples: a file named .heic with a JPEG inside counts as both raster, so it is read as
        // JPEG with a ReadAsItsKind note. One named .pdf with a PNG inside is WrongKind, and .svg
        // holding .svgz passes without a note. A name with no known suffix is never compared.
        const QStringList mismatch{name, kindDetail(content), kindDetail(named)};
        const bool bothRaster = (isRaster(named) || isUnreadablePhoto(named)) && isRaster(content);
        const bool bothSvg = isSvg(named) && isSvg(content);
        if (!bothRaster && !bothSvg) {
            *error = Message{Reason::WrongKind, mismatch};
            return nullptr;
        }
        if (bothRaster)
            notes.append(Message{Reason::ReadAsItsKind, mismatch});
    }

    // A picture of one image is read when its page is drawn; what must be
    // read to count its pages or to be checked is read now, once.
    const bool readLater = isRaster(content) && content != FileKind::Tiff;
    // A one-image raster gets empty bytes here and RasterSource::page reads the file itself.
    std::optional<QByteArray> bytes = readLater ? std::optional<QByteArray>(QByteArray())
                                                : readInputFile(path, MaxInputFileBytes, error);
    if (!bytes)
        return nullptr;
    std::unique_ptr<PictureSource> source;
    if (content == FileKind::Pdf) {
        auto pdf = std::make_unique<PdfSource>(std::move(*bytes), name);
        if (!pdf->isReady()) {
            *error = Message{Reason::PdfNotReadable, {name}};
            return nullptr;
        }
        source = std::move(pdf);
    } else if (isSvg(content)) {
        QByteArray svg = std::move(*bytes);
        if (content == FileKind::CompressedSvg) {
            // The inflated size, not the file size, is held to MaxSvgBytes.
            auto inflated = inflateGzip(svg, MaxSvgBytes, error);
            // Inflated once only: compressed twice is not an SVG picture.
            if (inflated && kindOfContent(inflated->left(1024)) != FileKind::Svg)
                *error = Message{Reason::SvgzNotSvg};
            if (!inflated || *error) {
                (*error)->details.prepend(name);
                return nullptr;
            }
            svg = std::move(*inflated);
        } else if (svg.size() > MaxSvgBytes) {
            *error =
                Message{Reason::SvgTooLarge, {name, QString::number(MaxSvgBytes / (1024 * 1024))}};
            return nullptr;
        }
        // Runs on the final SVG text, so the inflated content of a .svgz is checked too.
        if (PictureError why = svgRefusal(svg)) {
            why->details.prepend(name);
            *error = std::move(why);
            return nullptr;
        }
        source = std::make_unique<SvgSource>(std::move(svg), name);
    } else {
        source = std::make_unique<RasterSource>(path, std::move(*bytes), name, content);
    }
    // Only a raster read by its content rather than its name carries a note here.
    source->notes = notes;
    return source;
}

} // namespace binimus::add_drawing
