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

QString shown(const QByteArray& path) {
    return QFile::decodeName(path);
}

// A phone's photo format that cannot be read here.
bool isUnreadablePhoto(FileKind kind) {
    return kind == FileKind::Heic || kind == FileKind::Avif;
}

bool isRaster(FileKind kind) {
    return kind != FileKind::Unknown && kind != FileKind::Pdf && kind != FileKind::Svg &&
           kind != FileKind::CompressedSvg && !isUnreadablePhoto(kind);
}

// ISO base media files (HEIF, AVIF) open with an "ftyp" box: its size, the
// type, the major brand, a version, then the compatible brands. A file
// whose brands include AVIF's is AVIF (they name HEIF's "mif1" too).
FileKind isoMediaKind(const QByteArray& head) {
    if (head.size() < 12 || head.mid(4, 4) != "ftyp")
        return FileKind::Unknown;
    const auto byte = [&](int at) { return quint32(quint8(head[at])); };
    const qsizetype boxSize = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    const qsizetype end = std::min(head.size(), std::max<qsizetype>(boxSize, 12));
    QList<QByteArray> brands{head.mid(8, 4)};
    for (qsizetype at = 16; at + 4 <= end; at += 4)
        brands.append(head.mid(at, 4));
    static const char* const avif[] = {"avif", "avis"};
    static const char* const heif[] = {"heic", "heix", "heim", "heis", "hevc",
                                       "hevx", "heif", "mif1", "msf1"};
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
        if (kind == FileKind::Tiff) {
            QBuffer buffer(&bytes_);
            buffer.open(QIODevice::ReadOnly);
            pages_ = std::max(1, QImageReader(&buffer, "tiff").imageCount());
        }
    }
    int pageCount() const override { return pages_; }
    QImage page(int index, QString* error) override {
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
        reader.setAutoTransform(true);
        if (index > 0 && !reader.jumpToImage(index)) {
            *error = QCoreApplication::translate("Import", "%1: page %2 cannot be read")
                         .arg(name_)
                         .arg(index + 1);
            return {};
        }
        const QSize size = reader.size();
        if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
                               qint64(size.width()) * size.height() > MaxPicturePixels)) {
            *error = QCoreApplication::translate(
                         "Import", "%1: the picture is too large (%2 x %3 pixels); scan at a "
                                   "lower resolution")
                         .arg(name_)
                         .arg(size.width())
                         .arg(size.height());
            return {};
        }
        const QImage picture = reader.read();
        if (picture.isNull()) {
            *error = QCoreApplication::translate(
                         "Import", "%1: not a picture that can be read (%2). Pictures may be "
                                   "PNG, JPEG, BMP, GIF, WebP, TIFF, SVG or PDF")
                         .arg(name_, reader.errorString());
            return {};
        }
        return pages::laidOnWhite(picture);
    }

private:
    QByteArray path_;
    QByteArray bytes_;
    QString name_;
    int pages_ = 1;
};

class SvgSource : public PictureSource {
public:
    explicit SvgSource(QByteArray svg, QString name)
        : svg_(std::move(svg)), name_(std::move(name)) {}
    int pageCount() const override { return 1; }
    QImage page(int, QString* error) override {
        QSvgRenderer renderer(svg_);
        const QSizeF size = renderer.viewBoxF().size();
        if (!renderer.isValid() || size.isEmpty()) {
            *error =
                QCoreApplication::translate("Import", "%1: not an SVG picture that can be drawn")
                    .arg(name_);
            return {};
        }
        const QSize drawn = size.scaled(VectorLongSide, VectorLongSide, Qt::KeepAspectRatio)
                                .toSize()
                                .expandedTo(QSize(1, 1));
        QImage picture(drawn, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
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
    PdfSource(QByteArray bytes, QString name) : bytes_(std::move(bytes)), name_(std::move(name)) {
        buffer_.setBuffer(&bytes_);
        buffer_.open(QIODevice::ReadOnly);
        document_.load(&buffer_);
    }
    bool isReady() const {
        return document_.status() == QPdfDocument::Status::Ready && document_.pageCount() > 0;
    }
    int pageCount() const override { return document_.pageCount(); }
    QImage page(int index, QString* error) override {
        const QSizeF points = document_.pagePointSize(index);
        const double side = std::max(points.width(), points.height());
        if (side <= 0) {
            *error = QCoreApplication::translate("Import", "%1: page %2 has no size")
                         .arg(name_)
                         .arg(index + 1);
            return {};
        }
        const double scale = VectorLongSide / side;
        const QSize size(std::max(1, static_cast<int>(std::lround(points.width() * scale))),
                         std::max(1, static_cast<int>(std::lround(points.height() * scale))));
        const QImage rendered = document_.render(index, size);
        if (rendered.isNull()) {
            *error = QCoreApplication::translate("Import", "%1: page %2 cannot be drawn")
                         .arg(name_)
                         .arg(index + 1);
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

std::optional<QString> referenceRefusal(const QString& value) {
    const QString reference = value.trimmed();
    if (reference.startsWith(QLatin1Char('#')))
        return std::nullopt;
    if (reference.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
        const auto payload = dataUriPayload(reference);
        // Only raster pictures: an SVG inside would be drawn with its own references.
        if (payload && isRaster(kindOfContent(payload->left(64))))
            return std::nullopt;
        return QCoreApplication::translate(
            "Import", "it embeds something that is not a PNG, JPEG, GIF, BMP, WebP or "
                      "TIFF picture");
    }
    return QCoreApplication::translate(
               "Import", "it refers to \"%1\" outside itself; an SVG may only embed its "
                         "pictures (as \"data:\")")
        .arg(reference.left(80));
}

} // namespace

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

QString kindDescription(FileKind kind) {
    switch (kind) {
    case FileKind::Pdf:
        return QCoreApplication::translate("Import", "a PDF");
    case FileKind::Svg:
        return QCoreApplication::translate("Import", "an SVG picture");
    case FileKind::CompressedSvg:
        return QCoreApplication::translate("Import", "a compressed SVG picture");
    case FileKind::Png:
        return QCoreApplication::translate("Import", "a PNG picture");
    case FileKind::Jpeg:
        return QCoreApplication::translate("Import", "a JPEG picture");
    case FileKind::Gif:
        return QCoreApplication::translate("Import", "a GIF picture");
    case FileKind::Bmp:
        return QCoreApplication::translate("Import", "a BMP picture");
    case FileKind::WebP:
        return QCoreApplication::translate("Import", "a WebP picture");
    case FileKind::Tiff:
        return QCoreApplication::translate("Import", "a TIFF picture");
    case FileKind::Heic:
        return QCoreApplication::translate("Import", "a HEIC photo");
    case FileKind::Avif:
        return QCoreApplication::translate("Import", "an AVIF picture");
    case FileKind::Unknown:
        break;
    }
    return QCoreApplication::translate("Import", "not a picture");
}

std::optional<QByteArray> readInputFile(const QByteArray& path, qint64 cap, QString* error,
                                        qint64 head) {
    FileRead file = readRegularFile(AT_FDCWD, path, cap, LinkAtName::Follow, head);
    switch (file.failure) {
    case FileRead::Failure::None:
        return std::move(file.bytes);
    case FileRead::Failure::CannotOpen:
        *error =
            QCoreApplication::translate("Import", "%1: no such file, or it cannot be read (%2)")
                .arg(shown(path), QString::fromLocal8Bit(std::strerror(file.error)));
        break;
    case FileRead::Failure::NotRegular:
        *error = QCoreApplication::translate(
                     "Import", "%1: not a plain file (a folder, device or pipe is not read)")
                     .arg(shown(path));
        break;
    case FileRead::Failure::TooLarge:
        *error = QCoreApplication::translate(
                     "Import", "%1: the file is too large (%2 MB; at most %3 MB are read)")
                     .arg(shown(path))
                     .arg(file.size / (1024 * 1024))
                     .arg(cap / (1024 * 1024));
        break;
    case FileRead::Failure::CannotRead:
        *error = QCoreApplication::translate("Import", "%1: cannot be read (%2)")
                     .arg(shown(path), QString::fromLocal8Bit(std::strerror(file.error)));
        break;
    }
    return std::nullopt;
}

std::optional<QByteArray> inflateGzip(const QByteArray& compressed, qint64 cap, QString* error) {
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header, as .svgz files have.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        *error = QCoreApplication::translate("Import", "the compressed SVG cannot be unpacked");
        return std::nullopt;
    }
    const auto end = qScopeGuard([&stream] { inflateEnd(&stream); });
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    QByteArray out;
    char chunk[64 * 1024];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            *error = QCoreApplication::translate("Import", "the compressed SVG is damaged");
            return std::nullopt;
        }
        const qsizetype produced = static_cast<qsizetype>(sizeof chunk - stream.avail_out);
        if (out.size() + produced > cap) {
            *error = QCoreApplication::translate("Import",
                                                 "the compressed SVG unpacks to more than %1 MB")
                         .arg(cap / (1024 * 1024));
            return std::nullopt;
        }
        out.append(chunk, produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            *error = QCoreApplication::translate("Import", "the compressed SVG is cut short");
            return std::nullopt;
        }
    }
    return out;
}

std::optional<QString> svgRefusal(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                if (attribute.name() == QLatin1String("href") ||
                    attribute.qualifiedName().endsWith(QLatin1String(":href")))
                    if (auto why = referenceRefusal(attribute.value().toString()))
                        return why;
            break;
        case QXmlStreamReader::ProcessingInstruction:
            // A style sheet named here is read from its file by the renderer.
            if (xml.processingInstructionTarget() == QLatin1String("xml-stylesheet"))
                return QCoreApplication::translate("Import",
                                                   "it refers to a style sheet outside itself");
            break;
        case QXmlStreamReader::DTD:
            for (const QXmlStreamEntityDeclaration& entity : xml.entityDeclarations())
                if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())
                    return QCoreApplication::translate(
                        "Import", "it declares an entity read from outside itself");
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return QCoreApplication::translate("Import", "it is not well-formed XML (%1)")
            .arg(xml.errorString());
    return std::nullopt;
}

QString PictureSource::pageName(const QString& file, int index) const {
    return pageCount() > 1
               ? QCoreApplication::translate("Import", "%1 page %2").arg(file).arg(index + 1)
               : file;
}

std::unique_ptr<PictureSource> PictureSource::open(const QByteArray& path, QString* error) {
    const QString name = shown(path);
    // What the file is, told by its first bytes.
    const auto head = readInputFile(path, MaxInputFileBytes, error, 1024);
    if (!head)
        return nullptr;
    const FileKind content = kindOfContent(*head);
    const FileKind named = kindOfName(name);
    if (content == FileKind::Unknown) {
        *error = QCoreApplication::translate(
                     "Import", "%1: not a picture that can be read. Pictures may be PNG, JPEG, "
                               "BMP, GIF, WebP, TIFF, SVG or PDF")
                     .arg(name);
        return nullptr;
    }
    if (isUnreadablePhoto(content)) {
        *error = QCoreApplication::translate(
                     "Import", "%1: this is %2 (as %3 save photos), which cannot be read here. "
                               "Save it as JPEG or PNG first: open it in a photo viewer and "
                               "export it, or share it as JPEG")
                     .arg(name, kindDescription(content),
                          content == FileKind::Heic
                              ? QCoreApplication::translate("Import", "iPhones and many phones")
                              : QCoreApplication::translate("Import", "some phones and web sites"));
        return nullptr;
    }
    QStringList notes;
    // A picture named as another picture format reads by its content (a
    // photo named .heic may well be a JPEG); a picture named as a document
    // (or the other way) is surely a mistake.
    if (named != FileKind::Unknown && named != content) {
        const QString mismatch =
            QCoreApplication::translate("Import", "%1: this file is %2, not %3")
                .arg(name, kindDescription(content), kindDescription(named));
        const bool bothRaster = (isRaster(named) || isUnreadablePhoto(named)) && isRaster(content);
        const bool bothSvg = isSvg(named) && isSvg(content);
        if (!bothRaster && !bothSvg) {
            *error = mismatch;
            return nullptr;
        }
        if (bothRaster)
            notes.append(QCoreApplication::translate("Import", "Note: ") + mismatch +
                         QCoreApplication::translate("Import", "; it was read as "
                                                               "such."));
    }

    // A picture of one image is read when its page is drawn; what must be
    // read to count its pages or to be checked is read now, once.
    const bool readLater = isRaster(content) && content != FileKind::Tiff;
    std::optional<QByteArray> bytes = readLater ? std::optional<QByteArray>(QByteArray())
                                                : readInputFile(path, MaxInputFileBytes, error);
    if (!bytes)
        return nullptr;
    std::unique_ptr<PictureSource> source;
    if (content == FileKind::Pdf) {
        auto pdf = std::make_unique<PdfSource>(std::move(*bytes), name);
        if (!pdf->isReady()) {
            *error = QCoreApplication::translate(
                         "Import", "%1: not a PDF that can be read (is it protected by a "
                                   "password or damaged?)")
                         .arg(name);
            return nullptr;
        }
        source = std::move(pdf);
    } else if (isSvg(content)) {
        QByteArray svg = std::move(*bytes);
        if (content == FileKind::CompressedSvg) {
            QString why;
            auto inflated = inflateGzip(svg, MaxSvgBytes, &why);
            // Inflated once only: compressed twice is not an SVG picture.
            if (!inflated || kindOfContent(inflated->left(1024)) != FileKind::Svg) {
                *error = QCoreApplication::translate("Import", "%1: %2")
                             .arg(name, inflated ? QCoreApplication::translate("Import",
                                                                               "not an SVG picture")
                                                 : why);
                return nullptr;
            }
            svg = std::move(*inflated);
        } else if (svg.size() > MaxSvgBytes) {
            *error = QCoreApplication::translate("Import", "%1: the SVG is larger than %2 MB")
                         .arg(name)
                         .arg(MaxSvgBytes / (1024 * 1024));
            return nullptr;
        }
        if (const auto why = svgRefusal(svg)) {
            *error = QCoreApplication::translate("Import", "%1: the SVG cannot be used: %2")
                         .arg(name, *why);
            return nullptr;
        }
        source = std::make_unique<SvgSource>(std::move(svg), name);
    } else {
        source = std::make_unique<RasterSource>(path, std::move(*bytes), name, content);
    }
    source->notes = notes;
    return source;
}

} // namespace binimus::add_drawing
