#pragma once

#include "import_message.h"
#include "page_standard.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <optional>

// Turning one picture a parent hands in (a scan, a photo of a sheet, a PDF
// page, a vector drawing) into a page that keeps the book's page standard,
// or saying why it cannot be one.
namespace binimus::add_drawing {

struct CleanedPage {
    QImage page; // black on white at the book's size; null when refused before cleaning
    pages::PageMeasures measures;
    pages::Tier tier = pages::Tier::Easy;
    QTransform fromSource;          // a point of the picture to the same point of the page
    QList<Message> notes;           // what a parent should know though the page is taken
    std::optional<Message> refusal; // why the page is not taken
};

// The picture cleaned to the standard: outlines bold, gaps closed, specks
// and crumbs gone, fitted to the window with its white margin. A small
// drawing (for the youngest) gets the easy tier's bolder outlines.
CleanedPage cleanPicture(const QImage& picture, bool small);

} // namespace binimus::add_drawing
