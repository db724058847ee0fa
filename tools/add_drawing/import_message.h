#pragma once

#include "file_kind.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the importer tells a parent, kept as a value (what happened and its
// details) until it is shown: wording() says it in the parent's language,
// the one place the sentences are written. The command and the parents'
// window both word them through it; the tests compare the reasons.
namespace binimus::add_drawing {

enum class Reason {
    // The drawing's name.
    NameEmpty,
    NameHasSeparator, // the name
    NameHasDots,      // the name
    NameHasControl,
    NameHasOuterSpace, // the name
    NameTooLong,
    NameTooShort, // the name
    // The book.
    NotABook,          // the book
    BookFolderOutside, // the book
    ImportRunning,     // the book
    DrawingExists,     // the drawing
    LogoWithoutFolder, // the drawing
    DrawingOutside,    // the drawing
    SmallMarkNotSmall, // the small mark
    TooManyPages,      // the count, the most
    DrawingTooLong,    //
    PageAfterGap,      // the page's file, the drawing
    ColouredPageLeft,  // the page's file, the drawing, its number
    CannotWritePage,   // the number, why
    CannotWriteLogo,   // why
    LogoUnreadable,    // why (worded)
    CannotWrite,       // why
    // The pictures' files: the file first, then
    FileCannotOpen,     // why
    FileNotPlain,       //
    FileTooLarge,       // its size and the most read, in MB
    FileCannotRead,     // why
    NotAPicture,        //
    PhoneFormat,        // its kind (a FileKind's number)
    WrongKind,          // the kind it is, the kind its name says (FileKind numbers)
    PictureTooLarge,    // its width and height
    PictureNotReadable, // what the picture reader says
    PageNotReadable,    // the page's number
    PageHasNoSize,      // the page's number
    PageNotDrawn,       // the page's number
    PdfNotReadable,     //
    SvgNotDrawable,     //
    SvgTooLarge,        // the most, in MB
    SvgzNotSvg,         //
    SvgzCannotUnpack,   //
    SvgzDamaged,        //
    SvgzTooLarge,       // the most, in MB
    SvgzCutShort,       //
    SvgEmbedsOther,     //
    SvgRefersOutside,   // the reference
    SvgStyleSheet,      //
    SvgEntity,          //
    SvgNotXml,          // what the XML reader says
    // A page.
    PageBlank,
    PagePainted,
    PageMostlySolid,
    PageDetailLost,  // the parts lost, the parts the drawing had
    PageFewRegions,  // the regions, the least
    PageOffStandard, // the problems
    // Notes.
    ReadAsItsKind, // the file, the kind it is, the kind its name says
    DetailedPage,
    DetailsFilled,    // the parts filled with black
    LinesRunTogether, // the share of the ink, in per cent
    GapMoved,         // the page's number
};

struct Message {
    Message(Reason why, QStringList what = {}, QString where = {})
        : reason(why), details(std::move(what)), about(std::move(where)) {}
    Reason reason;
    QStringList details;
    QString about; // the file or page it is about, or empty
    bool operator==(const Message&) const = default;
};

// "a PNG picture", "a PDF", ... in the reader's language; a kind goes into
// a message's details as kindDetail.
QString kindDescription(FileKind kind);
QString kindDetail(FileKind kind);

QList<Reason> reasonsOf(const QList<Message>& messages);

// The message as a parent reads it, in the language of the translator the
// program installed (English when none).
QString wording(const Message& message);
// "Refused: …." and "Note: …." as the command prints them.
QString refusalLine(const Message& message);
QString noteLine(const Message& message);
// "Nothing was added; the book is as it was."
QString nothingAdded();

} // namespace binimus::add_drawing
