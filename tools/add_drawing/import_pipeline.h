#pragma once

#include "import_message.h"
#include "page_cleaning.h"
#include "page_standard.h"
#include "picture_source.h"
#include "staging.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// An import in three steps, shared by the command, its preview and the
// parents' window:
//
//   open    every picture read once and its pages counted, before any page
//           is drawn (openPictures);
//   clean   every page drawn and cleaned once, on every core, handed on in
//           order and kept small: the GIF the book gets and two thumbnails
//           (cleanPages);
//   commit  the cleaned pages written into the book at once (addDrawing's
//           staged write, add_drawing.h).
namespace binimus::add_drawing {

// At most this many pages go in at one time; the count is known before any
// page is drawn.
inline constexpr int MaxImportPages = 100;

// A page and its source are shown at most this size: half the book's page,
// so a hundred pages shown stay a few megabytes.
inline constexpr QSize ShownSize(pages::MaxSize.width() / 2, pages::MaxSize.height() / 2);

// The pictures of an import, open for their pages.
struct OpenedPictures {
    struct Picture {
        std::unique_ptr<PictureSource> source;
        QString shown; // the file as the parent named it
    };
    std::vector<Picture> pictures;
    int pageCount = 0;
    QList<Message> notes;    // what the parent should know though the files were read
    QList<Message> refusals; // the files that cannot be read at all
    // More pages than go in at one time: none is drawn.
    bool tooManyPages() const { return pageCount > MaxImportPages; }
};

// Opens every picture once; the pages are counted, not drawn.
OpenedPictures openPictures(const QList<QByteArray>& paths, const StepHook& step);

// One page as it goes into the book, or why it does not.
struct ImportPage {
    QString from;       // the file, and its page number when it has several
    QByteArray gif;     // the cleaned page as the book keeps it; empty when not taken
    QImage shownPage;   // the cleaned page, at most ShownSize; null when none was found
    QImage shownSource; // the picture as read, at most ShownSize
    pages::PageMeasures measures;
    pages::Tier tier = pages::Tier::Easy;
    QList<Message> notes;           // what the parent should know though the page is taken
    std::optional<Message> refusal; // why the page is not taken
    bool taken() const { return !gif.isEmpty() && !refusal; }
};

// Why the cleaning refused a page, as the parent is told.
Message refusalOf(const pages::CleanedPage& cleaned);
// What the parent should know of a page that is taken: that it is
// detailed, or lost some of its drawing's detail.
QList<Message> notesOn(const pages::CleanedPage& cleaned);

// Given each page in order, with its index and the count; returns whether
// to go on.
using PageSink = std::function<bool(int index, int count, ImportPage page)>;

// Draws and cleans every page of the pictures once, spread over every core,
// and hands them to sink in order, on the calling thread. A few pages are in
// flight at a time, whatever the count, so memory does not grow with it; a
// picture is let go (pictures.pictures[i].source is null) once its pages
// are drawn.
// Whether every page was handed on (false when sink stopped it).
bool cleanPages(OpenedPictures& pictures, bool small, const PageSink& sink);

} // namespace binimus::add_drawing
