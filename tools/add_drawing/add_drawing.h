#pragma once

#include "import_pipeline.h"
#include "staging.h"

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

// The space the page area of the window offers on an 800 x 600 screen: a
// page fits it with no panning.
inline constexpr QSize ViewportSize(606, 526);
// The logo's size on the next-drawing button.
inline constexpr QSize LogoSize(57, 66);

// The logo drawn from a page: the page fitted into the logo size on white.
QImage thumbnailLogo(const QImage& picture);

// Why NAME cannot name a drawing (escapes the book, hides, or has no name
// under the catalogue's rule), or nothing when it can.
std::optional<Message> nameRefusal(const QString& name);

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
    QByteArray preview; // --preview: the sheet is written here and nothing is added
    StepHook onStep;    // may be empty
    // Told how many pages of how many are done, on the calling thread;
    // false stops the import with nothing written. May be empty.
    std::function<bool(int done, int count)> onProgress;
    // A preview's page as soon as it is cleaned, in order, before its
    // progress is told; may be empty.
    std::function<void(const ImportPage& page)> onPage;
};

struct Outcome {
    bool added = false; // every page went in
    // What to tell the user, one line each; a refusal's lines say why, and
    // the caller says that nothing was added.
    QStringList lines;
    bool cancelled = false;  // stopped by onProgress: nothing was written
    QList<Message> refusals; // why nothing was added
};

struct Preview {
    QString drawing; // the drawing's name as the book will have it
    QList<ImportPage> pages;
    QList<Message> notes;    // what the parent should know though the files were read
    QList<Message> refusals; // pictures that could not be read at all, or too many pages
    bool cancelled = false;
    // Every picture was read and every page is taken.
    bool acceptable() const;
};

// Reads and cleans the request's pictures as addDrawing would, and writes
// nothing.
Preview previewDrawing(const Request& request);
// The page table's row of the preview's page (numbered from 1).
QString previewRow(const Preview& preview, int index);

// The preview as one picture: each cleaned page beside its source, with its
// row of the page table and its refusal or notes.
QImage previewSheet(const Preview& preview);

// Adds the pictures' pages to the book. The pages are drawn, cleaned,
// checked and written one at a time into a hidden staging folder inside the
// book, and moved into place only when every page passed: a failure, or a
// kill at any moment, leaves the book as it was (what a killed import left
// is cleaned by the next one). Nothing is written outside the book's real
// path, nor through a link.
Outcome addDrawing(const Request& request);
// Adds the pages a preview of the same request cleaned, as addDrawing
// would, without reading or cleaning them again.
Outcome addPreviewedPages(const Request& request, const Preview& preview);

// Reads the command line (without the program name). Returns an error text
// and usage when it is wrong.
std::optional<QString> parseArguments(const QList<QByteArray>& arguments,
                                      const QByteArray& defaultBook, Request* request);

inline const QString Usage = QStringLiteral(
    "usage: binimus-add-drawing [--book FOLDER] [--small] [--logo PICTURE] [--append] "
    "[--preview OUT.png] NAME PICTURE...");

} // namespace binimus::add_drawing
