#include "add_drawing.h"

#include "book.h"
#include "book_files.h"
#include "book_layout.h"
#include "file_system.h"
#include "gif_writer.h"
#include "picture_file.h"
#include "platform_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <allheaders.h>
#include <cmath>
#include <memory>

namespace binimus::add_drawing {

namespace {

// Pictures are cleaned at up to twice the page's size: enough detail to tell
// a line from a speck, small enough to stay quick on a large scan.
constexpr QSize WorkingSize(ViewportSize.width() * 2, ViewportSize.height() * 2);
// A picture drawn from a vector source (SVG, PDF) is drawn at this size.
constexpr int VectorLongSide = 1600;
// Black components smaller than this on both sides are specks.
constexpr int SpeckSide = 4;
// Outline gaps up to one less than this are closed on the page.
constexpr int GapClose = 4;

// Logos are GIF pictures named after their drawing.
const QString LogoSuffix = QStringLiteral(".gif");

struct PixDeleter {
    void operator()(PIX* pix) const { pixDestroy(&pix); }
};
using PixPtr = std::unique_ptr<PIX, PixDeleter>;

QImage onWhite(const QImage& picture) {
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, picture);
    painter.end();
    return out;
}

PixPtr greyPix(const QImage& grey) {
    PixPtr pix(pixCreate(grey.width(), grey.height(), 8));
    if (!pix)
        return pix;
    l_uint32* data = pixGetData(pix.get());
    const int wpl = pixGetWpl(pix.get());
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* in = grey.constScanLine(y);
        l_uint32* line = data + y * wpl;
        for (int x = 0; x < grey.width(); ++x)
            SET_DATA_BYTE(line, x, in[x]);
    }
    return pix;
}

// A binary picture (1 = black) as a grey picture of 0 and 255.
QImage binaryToGrey(PIX* pix) {
    const int w = pixGetWidth(pix), h = pixGetHeight(pix);
    QImage grey(w, h, QImage::Format_Grayscale8);
    const l_uint32* data = pixGetData(pix);
    const int wpl = pixGetWpl(pix);
    for (int y = 0; y < h; ++y) {
        uchar* out = grey.scanLine(y);
        const l_uint32* line = data + y * wpl;
        for (int x = 0; x < w; ++x)
            out[x] = GET_DATA_BIT(line, x) ? 0 : 255;
    }
    return grey;
}

QImage binaryToPage(PIX* pix) {
    const int w = pixGetWidth(pix), h = pixGetHeight(pix);
    QImage page(w, h, QImage::Format_RGB32);
    const l_uint32* data = pixGetData(pix);
    const int wpl = pixGetWpl(pix);
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(page.scanLine(y));
        const l_uint32* line = data + y * wpl;
        for (int x = 0; x < w; ++x)
            out[x] = GET_DATA_BIT(line, x) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return page;
}

PixPtr withoutSpecks(PIX* binary, int side) {
    l_int32 changed = 0;
    return PixPtr(
        pixSelectBySize(binary, side, side, 8, L_SELECT_IF_EITHER, L_SELECT_IF_GTE, &changed));
}

// Lines thinner than 2 pixels are widened; wider lines stay as they are.
PixPtr thickened(PIX* binary) {
    PixPtr opened(pixOpenBrick(nullptr, binary, 2, 2));
    PixPtr thin(pixSubtract(nullptr, binary, opened.get()));
    PixPtr grown(pixDilateBrick(nullptr, thin.get(), 2, 2));
    return PixPtr(pixOr(nullptr, binary, grown.get()));
}

// Black and white at the working size: lighting evened out first, so a
// shadowed corner of a scan is paper, not ink.
PixPtr binarise(const QImage& grey) {
    PixPtr pix = greyPix(grey);
    if (!pix)
        return pix;
    // The normalisation needs a few tiles of paper; a tiny picture goes as it is.
    PixPtr normal;
    if (grey.width() >= 40 && grey.height() >= 40)
        normal.reset(pixBackgroundNormSimple(pix.get(), nullptr, nullptr));
    // Paper is brought to 200: ink is what stays clearly darker; a faint hairline still counts.
    return PixPtr(normal ? pixThresholdToBinary(normal.get(), 150)
                         : pixThresholdToBinary(pix.get(), 128));
}

QImage fitted(const QImage& picture, QSize box) {
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

std::vector<QImage> loadPictures(const QString& path, QString* error) {
    std::vector<QImage> pictures;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        *error = QStringLiteral("%1: no such file, or it cannot be read").arg(path);
        return pictures;
    }
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("pdf")) {
        QPdfDocument document;
        document.load(path);
        if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1) {
            *error = QStringLiteral("%1: not a PDF that can be read (is it protected by a "
                                    "password or damaged?)")
                         .arg(path);
            return pictures;
        }
        for (int page = 0; page < document.pageCount(); ++page) {
            const QSizeF points = document.pagePointSize(page);
            const double side = std::max(points.width(), points.height());
            if (side <= 0) {
                *error = QStringLiteral("%1: page %2 has no size").arg(path).arg(page + 1);
                return {};
            }
            const double scale = VectorLongSide / side;
            const QSize size(std::max(1, static_cast<int>(std::lround(points.width() * scale))),
                             std::max(1, static_cast<int>(std::lround(points.height() * scale))));
            const QImage rendered = document.render(page, size);
            if (rendered.isNull()) {
                *error = QStringLiteral("%1: page %2 cannot be drawn").arg(path).arg(page + 1);
                return {};
            }
            pictures.push_back(onWhite(rendered));
        }
        return pictures;
    }
    if (suffix == QLatin1String("svg") || suffix == QLatin1String("svgz")) {
        QSvgRenderer renderer(path);
        const QSizeF size = renderer.viewBoxF().size();
        if (!renderer.isValid() || size.isEmpty()) {
            *error = QStringLiteral("%1: not an SVG picture that can be drawn").arg(path);
            return pictures;
        }
        const QSize drawn = size.scaled(VectorLongSide, VectorLongSide, Qt::KeepAspectRatio)
                                .toSize()
                                .expandedTo(QSize(1, 1));
        QImage picture(drawn, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        renderer.render(&painter);
        painter.end();
        pictures.push_back(picture);
        return pictures;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
                           qint64(size.width()) * size.height() > MaxPicturePixels)) {
        *error = QStringLiteral("%1: the picture is too large (%2 x %3 pixels); scan at a lower "
                                "resolution")
                     .arg(path)
                     .arg(size.width())
                     .arg(size.height());
        return pictures;
    }
    const QImage picture = reader.read();
    if (picture.isNull()) {
        *error = QStringLiteral("%1: not a picture that can be read (%2). Pictures may be PNG, "
                                "JPEG, BMP, GIF, WebP, TIFF, SVG or PDF")
                     .arg(path, reader.errorString());
        return pictures;
    }
    pictures.push_back(onWhite(picture));
    return pictures;
}

QImage cleanPage(const QImage& picture) {
    if (picture.isNull())
        return {};
    const QImage grey =
        fitted(onWhite(picture), WorkingSize).convertToFormat(QImage::Format_Grayscale8);
    PixPtr binary = binarise(grey);
    if (!binary)
        return {};
    binary = withoutSpecks(binary.get(), SpeckSide);
    if (!binary)
        return {};
    PIX* clippedRaw = nullptr;
    BOX* boxRaw = nullptr;
    if (pixClipToForeground(binary.get(), &clippedRaw, &boxRaw) != 0 || !clippedRaw) {
        boxDestroy(&boxRaw);
        return {};
    }
    boxDestroy(&boxRaw);
    PixPtr clipped(clippedRaw);

    // Fitted to the page's inside: the scaled picture keeps a pixel black
    // when a third of what it covers was ink, so thin lines survive.
    const QSize inside(ViewportSize.width() - 2 * PageMargin,
                       ViewportSize.height() - 2 * PageMargin);
    const QImage scaled =
        binaryToGrey(clipped.get()).scaled(inside, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage sharp(scaled.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < scaled.height(); ++y) {
        const uchar* in = scaled.constScanLine(y);
        uchar* out = sharp.scanLine(y);
        for (int x = 0; x < scaled.width(); ++x)
            out[x] = in[x] < 170 ? 0 : 255;
    }
    PixPtr page(pixThresholdToBinary(greyPix(sharp).get(), 128));
    if (!page)
        return {};
    page.reset(pixCloseSafeBrick(nullptr, page.get(), GapClose, GapClose));
    if (page)
        page = withoutSpecks(page.get(), SpeckSide - 1);
    if (page)
        page = thickened(page.get());
    if (page)
        page.reset(pixAddBorder(page.get(), PageMargin, 0));
    if (!page)
        return {};
    return binaryToPage(page.get());
}

int closedRegions(const QImage& page) {
    return content::countClosedRegions(page);
}

double blackShare(const QImage& page) {
    if (page.isNull())
        return 0;
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    qint64 black = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            black += (line[x] & 0xFFFFFFu) == 0 ? 1 : 0;
    }
    return static_cast<double>(black) / (static_cast<double>(rgb.width()) * rgb.height());
}

std::optional<QString> pageRefusal(const QImage& page, int regions) {
    if (page.isNull())
        return QStringLiteral("no lines found: the picture is blank or too faint. Try a darker "
                              "scan or a picture with black outlines on white");
    const double share = blackShare(page);
    if (share > MaxBlackShare)
        return QStringLiteral("more than half of it is black after cleaning (%1%): it looks like "
                              "a photo, not a line picture. Try a colouring page or a drawing "
                              "with dark outlines on white paper")
            .arg(static_cast<int>(std::lround(share * 100)));
    if (regions < MinClosedRegions)
        return QStringLiteral("only %1 closed region(s) after cleaning, at least %2 are needed: "
                              "the outlines are open or too faint, so the paint would spill over "
                              "the page. Try a sharper scan, or close the outlines with a dark "
                              "pen")
            .arg(regions)
            .arg(MinClosedRegions);
    return std::nullopt;
}

QImage thumbnailLogo(const QImage& picture) {
    QImage logo(LogoSize, QImage::Format_RGB32);
    logo.fill(Qt::white);
    if (picture.isNull())
        return logo;
    QImage small = onWhite(picture).scaled(LogoSize - QSize(4, 4), Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation);
    if (small.isGrayscale()) {
        // Shrunk to a tenth, a page's lines fade to light grey: the greys
        // are darkened so the outlines still read on the button.
        for (int y = 0; y < small.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(small.scanLine(y));
            for (int x = 0; x < small.width(); ++x) {
                const double paper = qRed(line[x]) / 255.0;
                const int level = static_cast<int>(std::lround(255 * std::pow(paper, 4)));
                line[x] = qRgb(level, level, level);
            }
        }
    }
    QPainter painter(&logo);
    painter.drawImage((LogoSize.width() - small.width()) / 2,
                      (LogoSize.height() - small.height()) / 2, small);
    painter.end();
    // A page's logo has only greys, which a GIF keeps exactly; a colour
    // picture's logo takes the GIF writer's colours.
    return logo;
}

std::optional<QString> nameRefusal(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("the name is empty: give the drawing a name, e.g. \"dinosaur\"");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return QStringLiteral("the name \"%1\" has a folder separator (/, \\ or :): use a plain "
                              "name such as \"dinosaur\"")
            .arg(name);
    if (name.contains(QLatin1String("..")) || name.startsWith(QLatin1Char('.')))
        return QStringLiteral("the name \"%1\" starts with a dot or has \"..\": use a plain "
                              "name such as \"dinosaur\"")
            .arg(name);
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QStringLiteral("the name has a control character: use a plain name such as "
                                  "\"dinosaur\"");
    if (name.trimmed() != name)
        return QStringLiteral("the name \"%1\" starts or ends with a space: leave the spaces out")
            .arg(name);
    if (name.toUtf8().size() > 200)
        return QStringLiteral("the name is too long: keep it under 200 bytes");
    // The catalogue lists the logo "NAME.gif" and takes the drawing's name
    // as that entry less its last four characters.
    const QString entry = name + LogoSuffix;
    if (book::drawingName(entry) != name)
        return QStringLiteral("the name \"%1\" is too short for the catalogue").arg(name);
    return std::nullopt;
}

QString drawingNameFor(const QString& name, bool small) {
    if (!small || name.contains(book::layout::SmallDrawingMark, Qt::CaseSensitive))
        return name;
    return name + book::layout::SmallDrawingMark;
}

namespace {

struct PreparedPage {
    QImage page;
    QString source; // where it came from, for the user
    int regions = 0;
};

QString entryName(const QString& drawing) {
    return drawing + LogoSuffix;
}

// The catalogue entry of the drawing, found whatever its letter case, or an
// empty text.
QString catalogueEntry(const QStringList& entries, const QString& drawing) {
    for (const QString& entry : entries)
        if (book::drawingName(entry).value_or(QString()).compare(drawing, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

QString whereInCatalogue(const QString& logos, const QString& drawing) {
    QStringList entries;
    try {
        entries = listFolderFiles(logos);
    } catch (const PlatformError&) {
        return QStringLiteral("the catalogue (the logos folder) cannot be read");
    }
    const QString entry = catalogueEntry(entries, drawing);
    const qsizetype index = entries.indexOf(entry);
    if (entry.isEmpty() || index < 0)
        return QStringLiteral("\"%1\" has no logo, so it is not in the catalogue").arg(drawing);
    QString where = QStringLiteral("\"%1\" is drawing %2 of %3 in the catalogue")
                        .arg(drawing)
                        .arg(index + 1)
                        .arg(entries.size());
    if (index > 0)
        where += QStringLiteral(", after \"%1\"")
                     .arg(book::drawingName(entries[index - 1]).value_or(QString()));
    if (index + 1 < entries.size())
        where += QStringLiteral(", before \"%1\"")
                     .arg(book::drawingName(entries[index + 1]).value_or(QString()));
    return where;
}

bool isFolder(const QString& path) {
    return QFileInfo(path).isDir();
}

Outcome refused(QStringList lines) {
    lines.append(QStringLiteral("Nothing was added; the book is as it was."));
    return Outcome{false, lines};
}

} // namespace

Outcome addDrawing(const Request& request) {
    if (const auto why = nameRefusal(request.name))
        return refused({QStringLiteral("Refused: ") + *why + QLatin1Char('.')});
    const QString book = QDir::cleanPath(QDir(request.book).absolutePath());
    const QString logos = resolveContentPath(book, book::layout::LogosFolder);
    const QString drawings = resolveContentPath(book, book::layout::DrawingsFolder);
    if (!isFolder(logos) || !isFolder(drawings))
        return refused({QStringLiteral("Refused: %1 is not a Binimus book (it needs the folders "
                                       "\"logos\" and \"dibujos\"). Give the program folder "
                                       "with --book FOLDER.")
                            .arg(book)});

    const QString drawing = drawingNameFor(request.name, request.small);
    QStringList entries;
    try {
        entries = listFolderFiles(logos);
    } catch (const PlatformError&) {
        return refused(
            {QStringLiteral("Refused: the logos folder of %1 cannot be read.").arg(book)});
    }
    const QString existingEntry = catalogueEntry(entries, drawing);
    const QString folder =
        resolveContentPath(book, book::layout::DrawingsFolder + QLatin1Char('/') + drawing);
    const bool exists = !existingEntry.isEmpty() || isFolder(folder);
    if (exists && !request.append)
        return refused({QStringLiteral("Refused: the book already has a drawing \"%1\". Add "
                                       "--append to add pages to it, or choose another name.")
                            .arg(drawing)});
    if (exists && !isFolder(folder))
        return refused({QStringLiteral("Refused: \"%1\" has a logo but no drawing folder; "
                                       "choose another name.")
                            .arg(drawing)});
    if (!exists && !request.small &&
        drawing.contains(book::layout::SmallDrawingMark, Qt::CaseSensitive))
        return refused({QStringLiteral("Refused: a name with \"%1\" makes a small drawing. Add "
                                       "--small, or choose another name.")
                            .arg(book::layout::SmallDrawingMark)});

    // Every page is read, cleaned and checked before anything is written.
    QStringList lines;
    std::vector<PreparedPage> pages;
    bool allPassed = true;
    for (const QString& path : request.pictures) {
        QString error;
        const std::vector<QImage> pictures = loadPictures(path, &error);
        if (pictures.empty()) {
            lines.append(QStringLiteral("Refused: ") + error + QLatin1Char('.'));
            allPassed = false;
            continue;
        }
        for (size_t i = 0; i < pictures.size(); ++i) {
            const QString source =
                pictures.size() > 1 ? QStringLiteral("%1 page %2").arg(path).arg(i + 1) : path;
            PreparedPage prepared{cleanPage(pictures[i]), source, 0};
            if (!prepared.page.isNull())
                prepared.regions = closedRegions(prepared.page);
            if (const auto why = pageRefusal(prepared.page, prepared.regions)) {
                lines.append(QStringLiteral("Refused: %1: %2.").arg(source, *why));
                allPassed = false;
                continue;
            }
            pages.push_back(std::move(prepared));
        }
    }
    if (!allPassed)
        return refused(lines);

    const int first = exists ? book::countPages(folder) + 1 : 1;
    if (first + static_cast<qint64>(pages.size()) > INT16_MAX - 1)
        return refused({QStringLiteral("Refused: the drawing would have too many pages.")});

    // A coloured page left from an earlier page of that number would show
    // in place of the new page.
    for (int number = first; exists && number < first + static_cast<int>(pages.size()); ++number)
        if (book::hasColouredPage(folder + QLatin1Char('/'), number))
            return refused({QStringLiteral("Refused: %1 is a coloured page left from an earlier "
                                           "page %2 and would hide the new one. Move it out of "
                                           "the drawing's folder and try again.")
                                .arg(folder + QLatin1Char('/') + book::colouredPageName(number))
                                .arg(number)});

    const bool needsLogo = existingEntry.isEmpty();
    QImage logo;
    if (needsLogo) {
        if (!request.logo.isEmpty()) {
            QString error;
            const std::vector<QImage> pictures = loadPictures(request.logo, &error);
            if (pictures.empty())
                return refused({QStringLiteral("Refused: the logo: ") + error + QLatin1Char('.')});
            logo = thumbnailLogo(pictures.front());
        } else {
            logo = thumbnailLogo(pages.front().page);
        }
    }

    // Prepared in a hidden folder inside the book, so the moves into place
    // are renames on the same disc.
    QTemporaryDir temporary(book + QStringLiteral("/.binimus-add-XXXXXX"));
    if (!temporary.isValid())
        return refused({QStringLiteral("Refused: cannot write in %1 (%2).")
                            .arg(book, temporary.errorString())});
    const QString staged = temporary.path() + QLatin1Char('/') + drawing;
    const QString stagedLogo = temporary.path() + QLatin1Char('/') + entryName(drawing);
    if (!QDir().mkpath(staged))
        return refused({QStringLiteral("Refused: cannot write in %1.").arg(temporary.path())});
    for (size_t i = 0; i < pages.size(); ++i) {
        const int number = first + static_cast<int>(i);
        if (!content::writeGif(staged + QLatin1Char('/') + book::uncolouredPageName(number),
                               pages[i].page))
            return refused({QStringLiteral("Refused: cannot write page %1.").arg(number)});
    }
    if (needsLogo && !content::writeGif(stagedLogo, logo))
        return refused({QStringLiteral("Refused: cannot write the logo.")});

    // Into place: a new drawing's folder in one rename, an existing one's
    // pages one by one, never over a file that is there; any failure takes
    // back what was moved.
    QStringList moved;
    QString movedFolder;
    auto undo = [&] {
        for (const QString& path : moved)
            QFile::remove(path);
        if (!movedFolder.isEmpty())
            QDir(movedFolder).removeRecursively();
    };
    const QString target = exists ? folder : drawings + QLatin1Char('/') + drawing;
    if (!exists) {
        if (QFileInfo::exists(target) || !QDir().rename(staged, target))
            return refused(
                {QStringLiteral("Refused: cannot move the drawing into %1.").arg(target)});
        movedFolder = target;
    } else {
        for (size_t i = 0; i < pages.size(); ++i) {
            const int number = first + static_cast<int>(i);
            const QString name = book::uncolouredPageName(number);
            const QString to = folder + QLatin1Char('/') + name;
            if (book::hasUncolouredPage(folder + QLatin1Char('/'), number) ||
                !QFile::rename(staged + QLatin1Char('/') + name, to)) {
                undo();
                return refused({QStringLiteral("Refused: cannot move page %1 into %2.")
                                    .arg(number)
                                    .arg(folder)});
            }
            moved.append(to);
        }
    }
    if (needsLogo) {
        const QString to = logos + QLatin1Char('/') + entryName(drawing);
        if (QFileInfo::exists(to) || !QFile::rename(stagedLogo, to)) {
            undo();
            return refused({QStringLiteral("Refused: cannot move the logo into %1.").arg(to)});
        }
    }

    for (size_t i = 0; i < pages.size(); ++i)
        lines.append(QStringLiteral("Page %1 of \"%2\" from %3: %4 x %5 pixels, %6 closed "
                                    "regions.")
                         .arg(first + static_cast<int>(i))
                         .arg(drawing, pages[i].source)
                         .arg(pages[i].page.width())
                         .arg(pages[i].page.height())
                         .arg(pages[i].regions));
    const int next = first + static_cast<int>(pages.size());
    if (exists && book::hasUncolouredPage(folder + QLatin1Char('/'), next))
        lines.append(QStringLiteral("Note: page %1 was already there after a gap; it now follows "
                                    "the new pages.")
                         .arg(next));
    lines.append(whereInCatalogue(logos, drawing) + QLatin1Char('.'));
    return Outcome{true, lines};
}

std::optional<QString> parseArguments(const QStringList& arguments, const QString& defaultBook,
                                      Request* request) {
    request->book = defaultBook;
    QStringList plain;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !argument.startsWith(QLatin1String("--"))) {
            plain.append(argument);
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--small")) {
            request->small = true;
        } else if (argument == QLatin1String("--append")) {
            request->append = true;
        } else if (argument == QLatin1String("--book") || argument == QLatin1String("--logo")) {
            if (i + 1 >= arguments.size())
                return QStringLiteral("%1 needs a value").arg(argument);
            (argument == QLatin1String("--book") ? request->book : request->logo) = arguments[++i];
        } else {
            return QStringLiteral("unknown option %1").arg(argument);
        }
    }
    if (plain.size() < 2)
        return QStringLiteral("give a NAME and at least one PICTURE");
    request->name = plain.takeFirst();
    request->pictures = plain;
    return std::nullopt;
}

} // namespace binimus::add_drawing
