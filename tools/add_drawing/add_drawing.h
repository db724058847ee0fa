#pragma once

#include "book_folder.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// Turning a parent's picture (a scan, a photo of a sheet, a PDF, a drawing)
// into pages of the book: pure functions the command strings together.
namespace binimus::add_drawing {

// The space the page area of the window offers on an 800 x 600 screen, so a
// page fits with no panning, and the white margin kept inside it.
inline constexpr QSize ViewportSize(606, 526);
inline constexpr int PageMargin = 12;
// The logo's size on the next-drawing button.
inline constexpr QSize LogoSize(57, 66);

// A page is refused below this many closed regions, or above this share of
// black pixels.
inline constexpr int MinClosedRegions = 3;
inline constexpr double MaxBlackShare = 0.5;

// At most this many pages go in at one time; the count is known before any
// page is drawn.
inline constexpr int MaxImportPages = 100;

// The cleaned page: pure black and white (Format_Mono with black 1), lines
// at least 2 pixels wide, outline gaps of a few pixels closed, specks gone,
// trimmed and fitted inside the viewport with a white margin. Empty when
// the picture holds no line at all.
QImage cleanPage(const QImage& picture);

// Closed regions: white areas, 4-connected, not touching the edge, counted
// with the bucket the child uses.
int closedRegions(const QImage& page);
double blackShare(const QImage& page);

// Why a cleaned page must not go into the book, or nothing when it may.
std::optional<QString> pageRefusal(const QImage& page, int regions);

// The logo drawn from a page: the page fitted into the logo size on white.
QImage thumbnailLogo(const QImage& picture);

// Why NAME cannot name a drawing (escapes the book, hides, or has no name
// under the catalogue's rule), or nothing when it can.
std::optional<QString> nameRefusal(const QString& name);

// The drawing's name: a small drawing's name carries the small mark.
QByteArray drawingNameFor(const QByteArray& name, bool small);

// Paths and the name are the system's own bytes, as given on the command
// line: they need not be valid UTF-8.
struct Request {
    QByteArray book;     // the program folder
    QByteArray name;     // as typed
    bool small = false;  // --small
    bool append = false; // --append
    QByteArray logo;     // --logo, empty for a thumbnail of the first page
    QList<QByteArray> pictures;
    StepHook onStep; // may be empty
};

struct Outcome {
    bool added = false; // every page went in
    QStringList lines;  // what to tell the user, one line each
};

// Adds the pictures' pages to the book. The pages are drawn, cleaned,
// checked and written one at a time into a hidden staging folder inside the
// book, and moved into place only when every page passed: a failure, or a
// kill at any moment, leaves the book as it was (what a killed import left
// is cleaned by the next one). Nothing is written outside the book's real
// path, nor through a link.
Outcome addDrawing(const Request& request);

// Reads the command line (without the program name). Returns an error text
// and usage when it is wrong.
std::optional<QString> parseArguments(const QList<QByteArray>& arguments,
                                      const QByteArray& defaultBook, Request* request);

inline const QString Usage = QStringLiteral(
    "usage: binimus-add-drawing [--book FOLDER] [--small] [--logo PICTURE] [--append] NAME "
    "PICTURE...");

} // namespace binimus::add_drawing
