#pragma once

#include "page_standard.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <optional>

// Turning one picture a parent hands in (a scan, a photo of a sheet, a PDF
// page, a vector drawing) into a page that keeps the book's page standard,
// or saying why it cannot be one.
namespace binimus::pages {

// Why a picture cannot be a page.
enum class Unclean {
    Blank,       // no lines, or too faint
    Painted,     // a photo or a painting, not line art
    MostlySolid, // mostly solid black: a silhouette, large filled parts
    FewRegions,  // too few closed regions (measures.regions says how many)
    OffStandard, // cleaned, it still breaks the standard (problems says how)
    DetailLost,  // most of the drawing's parts would be filled (detail says how many)
};

struct CleanedPage {
    QImage page; // black on white at the book's size; null when refused before cleaning
    PageMeasures measures;
    Tier tier = Tier::Easy;
    QTransform fromSource; // a point of the picture to the same point of the page
    std::optional<Unclean> refusal;
    QStringList problems; // what the page breaks of the standard, when OffStandard
    DetailMeasure detail; // how much of the drawing's detail the page keeps
};

// The picture with its transparent parts laid on white; an opaque one as
// it is.
QImage laidOnWhite(const QImage& picture);

// The picture cleaned to the standard: outlines bold, gaps closed, specks
// and crumbs gone, fitted to the window with its white margin. A small
// drawing (for the youngest) gets the easy tier's bolder outlines.
CleanedPage cleanPicture(const QImage& picture, bool small);

} // namespace binimus::pages
