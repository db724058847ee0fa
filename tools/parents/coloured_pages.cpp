/*
 * Lists and clears the coloured pages of a book's drawings. readColouredPages walks the catalogue,
 * hidden drawings included, and each drawing's page numbers from 1 to its page count, keeping the
 * pages that have a coloured file. clearColouredPages takes the book's closed-lock first, then
 * deletes each listed page through its opened folder. It collects what it could not delete instead
 * of stopping.
 */
#include "coloured_pages.h"

#include "book_catalogue.h"
#include "book_files.h"
#include "book_folder.h"
#include "book_in_use.h"
#include "file_system.h"
#include "platform_error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace binimus::parents {

QList<ColouredPage> readColouredPages(const QString& book) {
    QList<ColouredPage> pages;
    for (const Drawing& drawing : readCatalogue(book)) {
        // Only numbers up to the drawing's page count are looked at; a coloured file with a higher
        // number is not listed.
        for (int page = 1; page <= drawing.pages; ++page) {
            if (!book::hasColouredPage(drawing.folder, page))
                continue;
            const QString path = drawing.folder + book::colouredPageName(page);
            pages.append({drawing.name, page, path, QFileInfo(path).lastModified()});
        }
    }
    return pages;
}

ClearedPages clearColouredPages(const QString& book, const QString& procRoot) {
    // false: clearing changes no drawing, so it does not wait for an import. The locks are held
    // until the function returns.
    const ChangeLocks locks = holdBookForChange(book, false, procRoot);
    // Opened once; it is what every page's folder is checked against.
    const book::Folder bookFolder = book::Folder::openPath(QFile::encodeName(book));
    ClearedPages result;
    for (const ColouredPage& page : readColouredPages(book)) {
        const QString which = QCoreApplication::translate("ColouredPages", "%1, page %2")
                                  .arg(page.drawing)
                                  .arg(page.page);
        // A drawing folder that links out of the book is never changed; the
        // page goes from the very folder that was checked.
        const QFileInfo path(page.path);
        const book::Folder folder = book::Folder::openPath(QFile::encodeName(path.path()));
        if (!folder.isOpen() || !folder.liesInside(bookFolder)) {
            result.left.append(which + QStringLiteral(": ") +
                               QCoreApplication::translate(
                                   "ColouredPages", "its folder lies outside the book (a link)"));
            continue;
        }
        try {
            // A failure is recorded and the loop goes on; cleared counts only the pages that were
            // actually deleted.
            deleteFileAt(folder.fd(), QFile::encodeName(path.fileName()));
            ++result.cleared;
        } catch (const PlatformError& error) {
            result.left.append(which + QStringLiteral(": ") + error.description());
        }
    }
    return result;
}

} // namespace binimus::parents
