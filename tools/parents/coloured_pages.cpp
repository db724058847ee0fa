#include "coloured_pages.h"

#include "book_catalogue.h"
#include "book_files.h"
#include "file_system.h"

#include <QFileInfo>

namespace binimus::parents {

QList<ColouredPage> readColouredPages(const QString& book) {
    QList<ColouredPage> pages;
    for (const Drawing& drawing : readCatalogue(book)) {
        for (int page = 1; page <= drawing.pages; ++page) {
            if (!book::hasColouredPage(drawing.folder, page))
                continue;
            const QString path = drawing.folder + book::colouredPageName(page);
            pages.append({drawing.name, page, path, QFileInfo(path).lastModified()});
        }
    }
    return pages;
}

int clearColouredPages(const QString& book) {
    int deleted = 0;
    for (const ColouredPage& page : readColouredPages(book)) {
        const QString folder = QFileInfo(page.path).path();
        if (!book::isWritableDrawingFolder(book, folder + QLatin1Char('/')))
            continue; // a drawing folder that links out of the book is never changed
        deleteFile(page.path);
        ++deleted;
    }
    return deleted;
}

} // namespace binimus::parents
