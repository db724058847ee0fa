/*
 * Adds a drawing to a book. It checks the requested name, opens the book's logos and drawings
 * folders under an import lock, cleans the pictures into pages, and writes the pages and a logo
 * into a staging folder before moving them into place. addDrawing runs the whole path, while
 * addPreviewedPages starts from pages a preview already cleaned and joins it at the same checks
 * and commit. openTarget must run before roomFor, which records where the new pages begin, and
 * both must run before commit, which reads what they stored in the shared Target. parseArguments
 * turns a command line into the Request these take.
 */
#include "add_drawing.h"

#include "book_files.h"
#include "book_layout.h"
#include "book_locks.h"
#include "gif_writer.h"
#include "import_pipeline.h"
#include "page_cleaning.h"
#include "page_standard.h"
#include "picture_source.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

namespace binimus::add_drawing {

namespace {

// Logos are GIF pictures named after their drawing.
const QString LogoSuffix = QStringLiteral(".gif");

} // namespace

QImage thumbnailLogo(const QImage& picture) {
    // The logo is always LogoSize on white, so a null picture gives a blank white logo rather than
    // failing.
    QImage logo(LogoSize, QImage::Format_RGB32);
    logo.fill(Qt::white);
    if (picture.isNull())
        return logo;
    // Shrunk to fit inside a two-pixel margin on every side, keeping its proportions.
    QImage small = pages::laidOnWhite(picture).scaled(LogoSize - QSize(4, 4), Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation);
    if (small.isGrayscale()) {
        // Shrunk to a tenth, a page's lines fade to light grey: the greys
        // are darkened so the outlines still read on the button.
        for (int y = 0; y < small.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(small.scanLine(y));
            for (int x = 0; x < small.width(); ++x) {
                // In a greyscale image the red channel carries the grey level.
                const double paper = qRed(line[x]) / 255.0;
                // Raising to the fourth power keeps white and black fixed and darkens the greys
                // between: a grey of 204 gives 0.8, then 0.8^4 = 0.4096, then 104.
                const int level = static_cast<int>(std::lround(255 * std::pow(paper, 4)));
                line[x] = qRgb(level, level, level);
            }
        }
    }
    QPainter painter(&logo);
    // Centred with integer division, so an odd leftover puts the extra pixel on the right or
    // bottom.
    painter.drawImage((LogoSize.width() - small.width()) / 2,
                      (LogoSize.height() - small.height()) / 2, small);
    painter.end();
    // A page's logo has only greys, which a GIF keeps exactly; a colour
    // picture's logo takes the GIF writer's colours.
    return logo;
}

// Runs its checks in a fixed order and returns the first that fails, so a name both empty-ish and
// dotted gets only one reason.
std::optional<Message> nameRefusal(const QString& name) {
    if (name.isEmpty())
        return Message{Reason::NameEmpty, {}};
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return Message{Reason::NameHasSeparator, {name}};
    // Refuses ".." anywhere as well as a leading dot, so a name like "a..b" is refused too.
    if (name.contains(QLatin1String("..")) || name.startsWith(QLatin1Char('.')))
        return Message{Reason::NameHasDots, {name}};
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return Message{Reason::NameHasControl, {}};
    if (name.trimmed() != name)
        return Message{Reason::NameHasOuterSpace, {name}};
    // The limit is on UTF-8 bytes, not characters, so a name of 100 two-byte characters passes and
    // one of 101 does not.
    if (name.toUtf8().size() > 200)
        return Message{Reason::NameTooLong, {}};
    // The catalogue lists the logo "NAME.gif" and takes the drawing's name
    // as that entry less its last four characters.
    const QString entry = name + LogoSuffix;
    // Round-trips the name through the catalogue's own parsing, so any name the catalogue would
    // read back differently is refused.
    if (book::drawingName(entry) != name)
        return Message{Reason::NameTooShort, {name}};
    return std::nullopt;
}

// Adds the small mark only to a small drawing whose name lacks it, so a name that already carries
// the mark is not marked twice.
QByteArray drawingNameFor(const QByteArray& name, bool small) {
    const QByteArray mark = book::layout::SmallDrawingMark.toUtf8();
    if (!small || name.contains(mark))
        return name;
    return name + mark;
}

namespace {

QByteArray entryName(const QByteArray& drawing) {
    return drawing + LogoSuffix.toUtf8();
}

// The catalogue names a drawing by its logo's name less its last four characters.
QByteArray drawingOfEntry(const QByteArray& entry) {
    const auto name = book::drawingName(QFile::decodeName(entry));
    // Chops four bytes, the length of the ".gif" suffix; an entry the catalogue does not take as a
    // drawing gives an empty name.
    return name ? entry.chopped(4) : QByteArray();
}

// The catalogue entry of the drawing, found whatever its letter case, or
// empty.
QByteArray catalogueEntry(const QList<QByteArray>& entries, const QByteArray& drawing) {
    // The first entry that matches regardless of letter case wins, so "Casa.gif" is found for the
    // drawing "casa".
    for (const QByteArray& entry : entries)
        if (book::sameNameIgnoringCase(drawingOfEntry(entry), drawing))
            return entry;
    return {};
}

QString whereInCatalogue(const Folder& logos, const QByteArray& drawing) {
    const QList<QByteArray> entries = logos.files();
    const QByteArray entry = catalogueEntry(entries, drawing);
    // Positions follow the order of logos.files(); the text shows them counting from one.
    const qsizetype index = entries.indexOf(entry);
    const QString shown = QFile::decodeName(drawing);
    if (entry.isEmpty() || index < 0)
        return QCoreApplication::translate("Import",
                                           "\"%1\" has no logo, so it is not in the catalogue")
            .arg(shown);
    QString where =
        QCoreApplication::translate("Import", "\"%1\" is drawing %2 of %3 in the catalogue")
            .arg(shown)
            .arg(index + 1)
            .arg(entries.size());
    // For entries a.gif, b.gif and c.gif with drawing b, this reads "drawing 2 of 3 in the
    // catalogue, after a, before c".
    if (index > 0)
        where += QCoreApplication::translate("Import", ", after \"%1\"")
                     .arg(QFile::decodeName(drawingOfEntry(entries[index - 1])));
    if (index + 1 < entries.size())
        where += QCoreApplication::translate("Import", ", before \"%1\"")
                     .arg(QFile::decodeName(drawingOfEntry(entries[index + 1])));
    return where;
}

// A page's name in the page table: the drawing and the page's number.
QString pageLabel(const QString& drawing, int number) {
    return QStringLiteral("%1/%2").arg(drawing).arg(number);
}

Outcome refused(const QList<Message>& why) {
    // Each refusal also becomes a readable line, in the same order; the outcome's other fields
    // keep their defaults.
    Outcome outcome;
    outcome.refusals = why;
    for (const Message& message : why)
        outcome.lines.append(refusalLine(message));
    return outcome;
}

Outcome refused(const Message& why) {
    return refused(QList<Message>{why});
}

// A failure the book's folder code worded.
Message cannotWrite(const QString& why) {
    return {Reason::CannotWrite, {why}};
}

// The book an import writes into, held for the import: its folders open,
// the import lock taken, the drawing found, and where its new pages begin.
struct Target {
    Folder book;
    Folder logos;
    Folder drawings;
    // Held in the Target, so the import lock lasts as long as the Target does.
    book::FolderLock importLock;
    QByteArray drawing;
    QByteArray existingEntry;
    QByteArray folderName;
    Folder folder;
    bool exists = false;
    // Number of the first new page, set only once roomFor succeeds.
    int first = 1;
    bool gapFollows = false;
};

// Everything checked that needs no picture: the name, the book, the lock,
// the drawing. Why the import cannot go on, or nothing.
std::optional<Message> openTarget(const Request& request, Target* target) {
    // The name is checked before any folder is opened, so a bad name touches nothing on disk.
    if (const auto why = nameRefusal(QFile::decodeName(request.name)))
        return why;
    const QString bookShown = QFile::decodeName(request.book);
    target->book = Folder::openPath(request.book);
    const Folder& book = target->book;
    if (book.isOpen()) {
        // The logos and drawings folders are looked up inside the opened book, so they stay closed
        // when the book does not open, and the next check reports NotABook.
        target->logos = book.open(book.find(book::layout::entryName(book::layout::LogosFolder)));
        target->drawings =
            book.open(book.find(book::layout::entryName(book::layout::DrawingsFolder)));
    }
    const Folder& logos = target->logos;
    const Folder& drawings = target->drawings;
    if (!logos.isOpen() || !drawings.isOpen())
        return Message{Reason::NotABook, {bookShown}};
    if (!logos.liesInside(book) || !drawings.liesInside(book))
        return Message{Reason::BookFolderOutside, {bookShown}};
    // One import at a time: the second would count the same pages.
    target->importLock = book::holdImports(drawings.fd());
    // Leftovers are cleaned only after the lock is held, so one import never clears another's
    // staging.
    if (target->importLock.busy())
        return Message{Reason::ImportRunning, {bookShown}};
    cleanLeftovers(book, drawings, logos);

    target->drawing = drawingNameFor(request.name, request.small);
    const QString drawingShown = QFile::decodeName(target->drawing);
    target->existingEntry = catalogueEntry(logos.files(), target->drawing);
    target->folderName = drawings.find(target->drawing);
    target->folder = drawings.open(target->folderName);
    // A drawing counts as existing if either its catalogue entry or its folder is present.
    target->exists = !target->existingEntry.isEmpty() || drawings.has(target->folderName);
    if (target->exists && !request.append)
        return Message{Reason::DrawingExists, {drawingShown}};
    // An existing drawing, say one with only a logo, must also have a folder that opens before
    // pages can be appended.
    if (target->exists && !target->folder.isOpen())
        return Message{Reason::LogoWithoutFolder, {drawingShown}};
    if (target->exists && !target->folder.liesInside(book))
        return Message{Reason::DrawingOutside, {drawingShown}};
    // A new full-size drawing may not carry the small mark in its name.
    if (!target->exists && !request.small &&
        target->drawing.contains(book::layout::SmallDrawingMark.toUtf8()))
        return Message{Reason::SmallMarkNotSmall, {book::layout::SmallDrawingMark}};
    return std::nullopt;
}

// Whether the drawing has room for this many new pages: why not, or nothing.
std::optional<Message> roomFor(Target* target, int total) {
    if (total > MaxImportPages)
        return Message{Reason::TooManyPages,
                       {QString::number(total), QString::number(MaxImportPages)}};
    const QString drawingShown = QFile::decodeName(target->drawing);
    const QString folderPath = target->folder.path() + QLatin1Char('/');
    const bool exists = target->exists;
    // New pages follow the counted ones: a drawing with 10 pages gets its new pages from 11, and a
    // new drawing starts at 1.
    const int first = exists ? book::countPages(folderPath) + 1 : 1;
    // Summed in 64 bits so a huge total cannot wrap; first 11 with total 5 gives 16, well under
    // INT16_MAX - 1 = 32766.
    if (first + static_cast<qint64>(total) > INT16_MAX - 1)
        return Message{Reason::DrawingTooLong, {}};
    // A page after a gap would take a new page's place; a coloured page
    // left from an earlier page of that number would show in place of it.
    for (int number = first + 1; exists && number < first + total; ++number)
        if (book::hasUncolouredPage(folderPath, number))
            return Message{Reason::PageAfterGap, {book::uncolouredPageName(number), drawingShown}};
    for (int number = first; exists && number < first + total; ++number)
        if (book::hasColouredPage(folderPath, number))
            return Message{Reason::ColouredPageLeft,
                           {book::colouredPageName(number), drawingShown, QString::number(number)}};
    target->first = first;
    // With first 3 and total 2, page 5 is looked at; a page there is reported as moved by a note,
    // not refused.
    target->gapFollows = exists && book::hasUncolouredPage(folderPath, first + total);
    return std::nullopt;
}

// Why the pages that are not taken are not, each about its page.
QList<Message> pageRefusals(const QList<ImportPage>& pages) {
    QList<Message> refusals;
    for (const ImportPage& page : pages) {
        if (page.taken())
            continue;
        // A page not taken without a reason of its own is reported as blank, and every refusal is
        // tagged with the picture it came from.
        Message why = page.refusal.value_or(Message{Reason::PageBlank, {}});
        why.about = page.from;
        refusals.append(why);
    }
    return refusals;
}

// The commit: the cleaned pages and the logo written into a staging folder,
// then moved into place.
Outcome commit(Target& target, const Request& request, const QList<ImportPage>& pages,
               const QList<Message>& notes, const StepHook& step) {
    step("staging the pages");
    QString error;
    std::optional<Staging> staging = Staging::create(target.book, &error);
    if (!staging)
        return refused(cannotWrite(error));
    const QString drawingShown = QFile::decodeName(target.drawing);
    QStringList report;
    QStringList table{pages::tableHeader()};
    const int count = static_cast<int>(pages.size());
    int number = target.first;
    for (const ImportPage& page : pages) {
        // The callback gets how many pages are already written; returning false stops with an
        // outcome marked as stopped and nothing moved into place.
        if (request.onProgress && !request.onProgress(number - target.first, count))
            return Outcome{false, {}, true, {}};
        if (const auto why =
                staging->writePage(QFile::encodeName(book::uncolouredPageName(number)), page.gif))
            return refused({Reason::CannotWritePage, {QString::number(number), *why}});
        table.append(pages::tableRow(pageLabel(drawingShown, number), page.measures, page.tier));
        report.append(QCoreApplication::translate(
                          "Import", "Page %1 of \"%2\" from %3: %4 x %5 pixels, %6 closed "
                                    "regions, %7.")
                          .arg(number)
                          .arg(drawingShown, page.from)
                          .arg(page.measures.size.width())
                          .arg(page.measures.size.height())
                          .arg(page.measures.regions)
                          .arg(pages::tierName(page.tier)));
        for (const Message& note : page.notes)
            report.append(
                noteLine(Message{note.reason, note.details, pageLabel(drawingShown, number)}));
        ++number;
    }

    // A logo is made only for a drawing not yet in the catalogue; by default it comes from the
    // first page.
    if (target.existingEntry.isEmpty()) {
        QImage logo =
            thumbnailLogo(pages.isEmpty() ? QImage() : QImage::fromData(pages.first().gif, "GIF"));
        if (!request.logo.isEmpty()) {
            PictureError unreadable;
            const auto source = PictureSource::open(request.logo, &unreadable);
            const QImage picture = source ? source->page(0, &unreadable) : QImage();
            // A logo file that was given but cannot be read refuses the whole import instead of
            // falling back to the page's logo.
            if (picture.isNull())
                return refused({Reason::LogoUnreadable, {wording(*unreadable)}});
            logo = thumbnailLogo(picture);
        }
        if (const auto why = staging->writeLogo(gif::encodeGif(logo)))
            return refused({Reason::CannotWriteLogo, {*why}});
    }
    // The last moment to stop: from here the pages go in.
    if (request.onProgress && !request.onProgress(count, count))
        return Outcome{false, {}, true, {}};

    step("staged");
    const QByteArray logoName =
        target.existingEntry.isEmpty() ? entryName(target.drawing) : QByteArray();
    // Existing drawings are appended to under their found folder name; new ones are created under
    // the name drawingNameFor gave.
    const auto failed = target.exists ? staging->commitAppend(target.drawings, target.folderName,
                                                              target.logos, logoName, step)
                                      : staging->commitNew(target.drawings, target.drawing,
                                                           target.logos, logoName, step);
    if (failed)
        return refused(cannotWrite(*failed));
    step("moved in");

    // The report gives the notes first, then the page table, then any gap note, and last where the
    // drawing stands in the catalogue.
    for (const Message& note : notes)
        report.append(noteLine(note));
    report.append(table);
    if (target.gapFollows)
        report.append(noteLine({Reason::GapMoved, {QString::number(target.first + count)}}));
    report.append(whereInCatalogue(target.logos, target.drawing) + QLatin1Char('.'));
    return Outcome{true, report, false, {}};
}

StepHook stepOf(const Request& request) {
    // A hook that does nothing when none is given, so the rest can call step without checking.
    return request.onStep ? request.onStep : [](const char*) {};
}

} // namespace

Outcome addDrawing(const Request& request) {
    const StepHook step = stepOf(request);
    Target target;
    if (const auto why = openTarget(request, &target))
        return refused(*why);
    // Pictures are opened only after the target checks pass, and room is checked on their page
    // count before any page is cleaned.
    OpenedPictures pictures = openPictures(request.pictures, step);
    if (!pictures.refusals.isEmpty())
        return refused(pictures.refusals);
    if (const auto why = roomFor(&target, pictures.pageCount))
        return refused(*why);
    QList<ImportPage> pages;
    const bool whole =
        cleanPages(pictures, request.small, [&](int index, int count, ImportPage page) {
            step("drawing a page");
            pages.append(std::move(page));
            // The callback is told pages done counting from one; returning false stops cleaning,
            // which makes whole false.
            return !request.onProgress || request.onProgress(index + 1, count);
        });
    if (!whole)
        return Outcome{false, {}, true, {}};
    if (const QList<Message> why = pageRefusals(pages); !why.isEmpty())
        return refused(why);
    return commit(target, request, pages, pictures.notes, step);
}

Outcome addPreviewedPages(const Request& request, const Preview& preview) {
    // Refusals from the preview and from its untaken pages are reported together.
    if (!preview.acceptable())
        return refused(preview.refusals + pageRefusals(preview.pages));
    Target target;
    // The book is opened and locked afresh, and room is checked against it as it stands now,
    // before the previewed pages are committed.
    if (const auto why = openTarget(request, &target))
        return refused(*why);
    if (const auto why = roomFor(&target, static_cast<int>(preview.pages.size())))
        return refused(*why);
    return commit(target, request, preview.pages, preview.notes, stepOf(request));
}

std::optional<QString> parseArguments(const QList<QByteArray>& arguments,
                                      const QByteArray& defaultBook, Request* request) {
    request->book = defaultBook;
    QList<QByteArray> plain;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        // After "--", and for any argument not starting with "--", the argument is plain, so "-x"
        // counts as a picture.
        if (optionsEnded || !argument.startsWith("--")) {
            plain.append(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--small") {
            request->small = true;
        } else if (argument == "--append") {
            request->append = true;
        } else if (argument == "--book" || argument == "--logo" || argument == "--preview") {
            // An option needing a value at the very end of the list is an error.
            if (i + 1 >= arguments.size())
                return QStringLiteral("%1 needs a value").arg(QString::fromUtf8(argument));
            (argument == "--book"   ? request->book
             : argument == "--logo" ? request->logo
                                    : request->preview) = arguments[++i];
        } else {
            return QStringLiteral("unknown option %1").arg(QFile::decodeName(argument));
        }
    }
    // The first plain argument is the name and the rest are pictures: "--small pez a.png" gives a
    // small drawing pez from a.png.
    if (plain.size() < 2)
        return QStringLiteral("give a NAME and at least one PICTURE");
    request->name = plain.takeFirst();
    request->pictures = plain;
    return std::nullopt;
}

} // namespace binimus::add_drawing
