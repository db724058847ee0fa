#include "add_drawing.h"

#include "book_files.h"
#include "book_layout.h"
#include "book_locks.h"
#include "gif_writer.h"
#include "page_standard.h"
#include "picture_source.h"

#include <QFile>
#include <QPainter>
#include <algorithm>
#include <allheaders.h>
#include <cmath>
#include <memory>

namespace binimus::add_drawing {

namespace {

// Logos are GIF pictures named after their drawing.
const QString LogoSuffix = QStringLiteral(".gif");

} // namespace

QImage thumbnailLogo(const QImage& picture) {
    QImage logo(LogoSize, QImage::Format_RGB32);
    logo.fill(Qt::white);
    if (picture.isNull())
        return logo;
    QImage small = laidOnWhite(picture).scaled(LogoSize - QSize(4, 4), Qt::KeepAspectRatio,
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
    return name ? entry.chopped(4) : QByteArray();
}

// The catalogue entry of the drawing, found whatever its letter case, or
// empty.
QByteArray catalogueEntry(const QList<QByteArray>& entries, const QByteArray& drawing) {
    for (const QByteArray& entry : entries)
        if (sameNameIgnoringCase(drawingOfEntry(entry), drawing))
            return entry;
    return {};
}

QString whereInCatalogue(const Folder& logos, const QByteArray& drawing) {
    const QList<QByteArray> entries = logos.files();
    const QByteArray entry = catalogueEntry(entries, drawing);
    const qsizetype index = entries.indexOf(entry);
    const QString shown = QFile::decodeName(drawing);
    if (entry.isEmpty() || index < 0)
        return QStringLiteral("\"%1\" has no logo, so it is not in the catalogue").arg(shown);
    QString where = QStringLiteral("\"%1\" is drawing %2 of %3 in the catalogue")
                        .arg(shown)
                        .arg(index + 1)
                        .arg(entries.size());
    if (index > 0)
        where += QStringLiteral(", after \"%1\"")
                     .arg(QFile::decodeName(drawingOfEntry(entries[index - 1])));
    if (index + 1 < entries.size())
        where += QStringLiteral(", before \"%1\"")
                     .arg(QFile::decodeName(drawingOfEntry(entries[index + 1])));
    return where;
}

// A page's name in the page table: the drawing and the page's number.
QString pageLabel(const QString& drawing, int number) {
    return QStringLiteral("%1/%2").arg(drawing).arg(number);
}

Outcome refused(QStringList lines) {
    lines.append(QStringLiteral("Nothing was added; the book is as it was."));
    return Outcome{false, lines};
}

Outcome refused(const QString& why) {
    return refused(QStringList{QStringLiteral("Refused: ") + why + QLatin1Char('.')});
}

// The pages of every picture, counted before any is drawn; the refusals of
// the pictures that cannot be read in lines.
int countPictures(const QList<QByteArray>& pictures, QStringList* lines) {
    int total = 0;
    for (const QByteArray& path : pictures) {
        QString error;
        if (const auto source = PictureSource::open(path, &error))
            total += source->pageCount();
        else
            lines->append(QStringLiteral("Refused: ") + error + QLatin1Char('.'));
    }
    return total;
}

} // namespace

Outcome addDrawing(const Request& request) {
    const StepHook step = request.onStep ? request.onStep : [](const char*) {};
    if (const auto why = nameRefusal(QFile::decodeName(request.name)))
        return refused(*why);
    const QString bookShown = QFile::decodeName(request.book);
    const Folder book = Folder::openPath(request.book);
    const Folder logos = book.isOpen() ? book.open(book.find("logos")) : Folder();
    const Folder drawings = book.isOpen() ? book.open(book.find("dibujos")) : Folder();
    if (!logos.isOpen() || !drawings.isOpen())
        return refused(QStringLiteral("%1 is not a Binimus book (it needs the folders \"logos\" "
                                      "and \"dibujos\"). Give the program folder with --book "
                                      "FOLDER")
                           .arg(bookShown));
    if (!logos.liesInside(book) || !drawings.liesInside(book))
        return refused(QStringLiteral("the folder \"logos\" or \"dibujos\" of %1 leads outside "
                                      "the book (a link); nothing is written there")
                           .arg(bookShown));
    // One import at a time: the second would count the same pages.
    const book::FolderLock importLock = book::holdImports(drawings.fd());
    if (importLock.busy())
        return refused(QStringLiteral("another drawing is being added to %1 right now; try "
                                      "again when it has finished")
                           .arg(bookShown));
    cleanLeftovers(book, drawings, logos);

    const QByteArray drawing = drawingNameFor(request.name, request.small);
    const QString drawingShown = QFile::decodeName(drawing);
    const QByteArray existingEntry = catalogueEntry(logos.files(), drawing);
    const QByteArray folderName = drawings.find(drawing);
    const Folder folder = drawings.open(folderName);
    const bool exists = !existingEntry.isEmpty() || drawings.has(folderName);
    if (exists && !request.append)
        return refused(QStringLiteral("the book already has a drawing \"%1\". Add --append to "
                                      "add pages to it, or choose another name")
                           .arg(drawingShown));
    if (exists && !folder.isOpen())
        return refused(QStringLiteral("\"%1\" has a logo but no drawing folder; choose another "
                                      "name")
                           .arg(drawingShown));
    if (exists && !folder.liesInside(book))
        return refused(QStringLiteral("the folder of \"%1\" leads outside the book (a link); "
                                      "nothing is written there")
                           .arg(drawingShown));
    if (!exists && !request.small && drawing.contains(book::layout::SmallDrawingMark.toUtf8()))
        return refused(QStringLiteral("a name with \"%1\" makes a small drawing. Add --small, "
                                      "or choose another name")
                           .arg(book::layout::SmallDrawingMark));

    // The pages are counted before any is drawn.
    QStringList lines;
    const int total = countPictures(request.pictures, &lines);
    if (!lines.isEmpty())
        return refused(lines);
    if (total > MaxImportPages)
        return refused(QStringLiteral("the pictures hold %1 pages; at most %2 pages are added at "
                                      "one time. Add them in parts, with --append")
                           .arg(total)
                           .arg(MaxImportPages));
    const QString folderPath = folder.path() + QLatin1Char('/');
    const int first = exists ? book::countPages(folderPath) + 1 : 1;
    if (first + static_cast<qint64>(total) > INT16_MAX - 1)
        return refused(QStringLiteral("the drawing would have too many pages"));
    // A page after a gap would take a new page's place; a coloured page
    // left from an earlier page of that number would show in place of it.
    for (int number = first + 1; exists && number < first + total; ++number)
        if (book::hasUncolouredPage(folderPath, number))
            return refused(QStringLiteral("%1 is already in the folder of \"%2\", after a gap, "
                                          "where a new page goes. Move it out of the drawing's "
                                          "folder and try again")
                               .arg(book::uncolouredPageName(number), drawingShown));
    for (int number = first; exists && number < first + total; ++number)
        if (book::hasColouredPage(folderPath, number))
            return refused(QStringLiteral("%1 in the folder of \"%2\" is a coloured page left "
                                          "from an earlier page %3 and would hide the new one. "
                                          "Move it out of the drawing's folder and try again")
                               .arg(book::colouredPageName(number), drawingShown)
                               .arg(number));
    const bool gapFollows = exists && book::hasUncolouredPage(folderPath, first + total);

    QString error;
    std::optional<Staging> staging = Staging::create(book, &error);
    if (!staging)
        return refused(error);

    // One page at a time: drawn, cleaned, checked and written before the
    // next is drawn, so memory does not grow with the page count.
    QStringList report;
    QStringList notes;
    QStringList table{pages::tableHeader()};
    QImage firstPage;
    int number = first;
    bool allPassed = true;
    for (const QByteArray& path : request.pictures) {
        step("reading a picture");
        const auto source = PictureSource::open(path, &error);
        if (!source) {
            lines.append(QStringLiteral("Refused: ") + error + QLatin1Char('.'));
            allPassed = false;
            continue;
        }
        notes.append(source->notes);
        const QString pathShown = QFile::decodeName(path);
        if (number - first + source->pageCount() > total)
            return refused(QStringLiteral("%1 changed while it was read").arg(pathShown));
        for (int i = 0; i < source->pageCount(); ++i) {
            step("drawing a page");
            const QString from = source->pageName(pathShown, i);
            const QImage picture = source->page(i, &error);
            if (picture.isNull()) {
                lines.append(QStringLiteral("Refused: ") + error + QLatin1Char('.'));
                allPassed = false;
                continue;
            }
            const CleanedPage cleaned = cleanPicture(picture, request.small);
            if (cleaned.refusal) {
                lines.append(QStringLiteral("Refused: %1: %2.").arg(from, *cleaned.refusal));
                allPassed = false;
                continue;
            }
            if (!allPassed)
                continue; // only checked: nothing more is written
            const QImage& page = cleaned.page;
            if (const auto why = staging->writePage(
                    QFile::encodeName(book::uncolouredPageName(number)), content::encodeGif(page)))
                return refused(QStringLiteral("cannot write page %1: %2").arg(number).arg(*why));
            table.append(
                pages::tableRow(pageLabel(drawingShown, number), cleaned.measures, cleaned.tier));
            report.append(QStringLiteral("Page %1 of \"%2\" from %3: %4 x %5 pixels, %6 closed "
                                         "regions, %7.")
                              .arg(number)
                              .arg(drawingShown, from)
                              .arg(page.width())
                              .arg(page.height())
                              .arg(cleaned.measures.regions)
                              .arg(pages::tierName(cleaned.tier)));
            for (const QString& note : cleaned.notes)
                report.append(QStringLiteral("Note: page %1: %2.").arg(number).arg(note));
            if (firstPage.isNull())
                firstPage = page;
            ++number;
        }
    }
    if (!allPassed)
        return refused(lines);

    if (existingEntry.isEmpty()) {
        QImage logo = thumbnailLogo(firstPage);
        if (!request.logo.isEmpty()) {
            const auto source = PictureSource::open(request.logo, &error);
            const QImage picture = source ? source->page(0, &error) : QImage();
            if (picture.isNull())
                return refused(QStringLiteral("the logo: ") + error);
            logo = thumbnailLogo(picture);
        }
        if (const auto why = staging->writeLogo(content::encodeGif(logo)))
            return refused(QStringLiteral("cannot write the logo: ") + *why);
    }

    step("staged");
    const QByteArray logoName = existingEntry.isEmpty() ? entryName(drawing) : QByteArray();
    const auto failed = exists ? staging->commitAppend(drawings, folderName, logos, logoName, step)
                               : staging->commitNew(drawings, drawing, logos, logoName, step);
    if (failed)
        return refused(*failed);
    step("moved in");

    report.append(notes);
    report.append(table);
    if (gapFollows)
        report.append(QStringLiteral("Note: page %1 was already there after a gap; it now "
                                     "follows the new pages.")
                          .arg(first + total));
    report.append(whereInCatalogue(logos, drawing) + QLatin1Char('.'));
    return Outcome{true, report};
}

std::optional<QString> parseArguments(const QList<QByteArray>& arguments,
                                      const QByteArray& defaultBook, Request* request) {
    request->book = defaultBook;
    QList<QByteArray> plain;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        if (optionsEnded || !argument.startsWith("--")) {
            plain.append(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--small") {
            request->small = true;
        } else if (argument == "--append") {
            request->append = true;
        } else if (argument == "--book" || argument == "--logo" || argument == "--preview") {
            if (i + 1 >= arguments.size())
                return QStringLiteral("%1 needs a value").arg(QString::fromUtf8(argument));
            (argument == "--book"   ? request->book
             : argument == "--logo" ? request->logo
                                    : request->preview) = arguments[++i];
        } else {
            return QStringLiteral("unknown option %1").arg(QFile::decodeName(argument));
        }
    }
    if (plain.size() < 2)
        return QStringLiteral("give a NAME and at least one PICTURE");
    request->name = plain.takeFirst();
    request->pictures = plain;
    return std::nullopt;
}

} // namespace binimus::add_drawing
