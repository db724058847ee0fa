#pragma once

#include "coloured_pages.h"

#include <QByteArray>
#include <QLocale>
#include <QPageSize>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

// The child's album: one coloured page a sheet (a page the book would not
// show, because it does not load whole, is left out and named), fitted inside a margin, its
// drawing's name, page number and the day it was last coloured under it.
// The same layout goes to a PDF file and to a printer.
namespace binimus::parents {

// The margin around everything on a sheet.
inline constexpr qreal AlbumMarginMillimetres = 15;

// The paper of the locale: Letter where the US measures are used, else A4.
QPageSize localePaperSize(const QLocale& locale);

// The caption under a page: "casa, page 2 — coloured on 14 December 2026".
QString albumCaption(const ColouredPage& page, const QLocale& locale);

// Where a picture of pictureSize goes on a sheet's printable area of
// sheetSize with a caption band of captionHeight below it: as large as fits,
// never stretched, centred in the room above the caption band.
QRect albumPictureRect(QSize pictureSize, QSize sheetSize, int captionHeight);

struct AlbumOutcome {
    int sheets = 0;      // pages laid out
    QStringList skipped; // pages that did not load, as "casa, page 2"
};

// Sets a sheet up for the album: the locale's paper with the margin.
void setUpAlbumSheet(QPagedPaintDevice* device, const QLocale& locale);

// Lays the pages out on a device that is already set up (paper, margins).
// Throws PlatformError when no page loads: nothing is then laid out.
AlbumOutcome paintAlbum(QPagedPaintDevice* device, const QList<ColouredPage>& pages,
                        const QLocale& locale);

// The album as a PDF in memory, on the locale's paper. Throws PlatformError
// when no page loads.
AlbumOutcome makeAlbumPdf(QByteArray& pdf, const QList<ColouredPage>& pages, const QLocale& locale);

// The album as a PDF file at path (see writeAlbumFile: only a new or an
// existing plain file outside the book). Nothing is written when no page
// loads. Throws PlatformError with the reason when it cannot be written.
AlbumOutcome saveAlbumPdf(const QString& path, const QString& book,
                          const QList<ColouredPage>& pages, const QLocale& locale);

} // namespace binimus::parents
