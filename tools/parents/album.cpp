/*
 * Lays coloured pages out as an album on any paged paint device, and turns that layout into a PDF
 * held in memory or written to a file. paintAlbum loads each page through the book's loader, names
 * the pages that fail, and begins the painter only at the first page that loads: a device gets a
 * page only when there is something to put on it. makeAlbumPdf paints into a buffer, so the whole
 * PDF exists before saveAlbumPdf hands it to writeAlbumFile. setUpAlbumSheet must run on a device
 * before paintAlbum draws on it.
 */
#include "album.h"

#include "album_file.h"
#include "picture_file.h"
#include "platform_error.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <optional>

namespace binimus::parents {

namespace {

// The drawing's name and page number, used both in the caption and in the list of skipped pages.
QString pageName(const ColouredPage& page) {
    return QCoreApplication::translate("Album", "%1, page %2").arg(page.drawing).arg(page.page);
}

// The book's own loader and rule: a coloured page that does not load whole
// (cut short, damaged, too large) is not shown by the book, which shows the
// uncoloured page instead; the album leaves it out rather than print what
// the decoder made of it.
std::optional<QImage> loadPage(const QString& path) {
    // Only PlatformError means a page that did not load; any other exception goes on to the
    // caller.
    try {
        return loadPicture(path);
    } catch (const PlatformError&) {
        return std::nullopt;
    }
}

} // namespace

// Only ImperialUSSystem gets Letter: a locale with ImperialUKSystem or Metric gets A4.
QPageSize localePaperSize(const QLocale& locale) {
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

QString albumCaption(const ColouredPage& page, const QLocale& locale) {
    return QCoreApplication::translate("Album", "%1 — coloured on %2")
        .arg(pageName(page), locale.toString(page.lastColoured.date(), QLocale::LongFormat));
}

QRect albumPictureRect(QSize pictureSize, QSize sheetSize, int captionHeight) {
    // The room is at least 1 pixel high, so a caption band taller than the sheet still leaves a
    // size to scale into. Example: a sheet of 2000×3000 with a caption of 100 gives a room of
    // 2000×2900; a picture of 1000×500 becomes 2000×1000, at x 0 and y (2900−1000)/2 = 950.
    const QSize room(sheetSize.width(), std::max(1, sheetSize.height() - captionHeight));
    // An empty picture gets an empty rectangle rather than a scaled size.
    if (pictureSize.isEmpty())
        return {};
    const QSize fitted = pictureSize.scaled(room, Qt::KeepAspectRatio);
    return {(sheetSize.width() - fitted.width()) / 2, (room.height() - fitted.height()) / 2,
            fitted.width(), fitted.height()};
}

void setUpAlbumSheet(QPagedPaintDevice* device, const QLocale& locale) {
    device->setPageSize(localePaperSize(locale));
    device->setPageMargins(QMarginsF(AlbumMarginMillimetres, AlbumMarginMillimetres,
                                     AlbumMarginMillimetres, AlbumMarginMillimetres),
                           QPageLayout::Millimeter);
}

AlbumOutcome paintAlbum(QPagedPaintDevice* device, const QList<ColouredPage>& pages,
                        const QLocale& locale) {
    AlbumOutcome outcome;
    QPainter painter;
    for (const ColouredPage& page : pages) {
        const std::optional<QImage> picture = loadPage(page.path);
        if (!picture) {
            outcome.skipped.append(pageName(page));
            continue;
        }
        // The painter starts only at the first page that loads; opening it starts the first sheet,
        // so newPage is called only before each later sheet.
        if (outcome.sheets == 0) {
            if (!painter.begin(device))
                throw PlatformError(QCoreApplication::translate(
                    "Album", "The album cannot be laid out on this printer or file."));
        } else {
            device->newPage();
        }
        ++outcome.sheets;
        // The sheet's size in the device's own pixels, so the layout follows the device's
        // resolution.
        const QSize sheet(device->width(), device->height());
        QFont font = painter.font();
        font.setPointSizeF(12);
        painter.setFont(font);
        // The caption band is two lines of the 12-point font high.
        const int captionHeight = painter.fontMetrics().height() * 2;
        const QRect target = albumPictureRect(picture->size(), sheet, captionHeight);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, *picture);
        // The caption starts half a band below the picture's bottom edge.
        const QRect caption(0, target.bottom() + captionHeight / 2, sheet.width(), captionHeight);
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, albumCaption(page, locale));
    }
    // A painter that never began means no page loaded: nothing was laid out, and the refusal comes
    // instead of an empty album.
    if (!painter.isActive())
        throw PlatformError(
            QCoreApplication::translate("Album", "There is no coloured page to put in the album."));
    painter.end();
    return outcome;
}

AlbumOutcome makeAlbumPdf(QByteArray& pdf, const QList<ColouredPage>& pages,
                          const QLocale& locale) {
    AlbumOutcome outcome;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Binimus"));
        writer.setTitle(QCoreApplication::translate("Album", "The child's album"));
        // At 300 dots an inch, device->width() and device->height() in paintAlbum are counted in
        // those dots.
        writer.setResolution(300);
        setUpAlbumSheet(&writer, locale);
        outcome = paintAlbum(&writer, pages, locale);
    }
    return outcome;
}

AlbumOutcome saveAlbumPdf(const QString& path, const QString& book,
                          const QList<ColouredPage>& pages, const QLocale& locale) {
    QByteArray pdf;
    // When no page loads, makeAlbumPdf throws, writeAlbumFile is never reached, and nothing is
    // written at path.
    const AlbumOutcome outcome = makeAlbumPdf(pdf, pages, locale);
    writeAlbumFile(path, pdf, book);
    return outcome;
}

} // namespace binimus::parents
