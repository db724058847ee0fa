#include "book_files.h"
#include "form1.h"
#include "picture_file.h"
#include "platform_error.h"

#include <cstdio>

namespace binimus {

QString Form1::DrawingFolderPath(int index) const {
    return book::drawingFolderPath(programFolder_, File1.List(index));
}

QString Form1::drawingNameAt(int index) const {
    const std::optional<QString> name = book::drawingName(File1.List(index));
    if (!name)
        throw PlatformError(QStringLiteral("Invalid procedure call or argument"));
    return *name;
}

void Form1::ShowPage(int page) {
    const PageRef shown{DrawingIndex, page};
    const auto kept = UnsavedPages.find(shown);
    Picture1.setPicture(kept != UnsavedPages.end()
                            ? kept->second
                            : book::loadPage(DrawingFolderPath(DrawingIndex), page));
    CanvasPage = shown;
}

void Form1::CountPages() {
    PageCount = book::countPages(DrawingFolderPath(DrawingIndex));
}

// The canvas is saved as the page whose picture it shows. When a page failed
// to load, the canvas still shows the page before it, and what the child
// coloured there is that page's: it is kept under that page's name, never
// under the name of the page that failed. A page kept after a failed save is
// tried again whenever it is left, changed or not, so that it reaches the
// disk as soon as there is room.
void Form1::SavePageIfModified(bool setAutoSize) {
    const std::optional<PageRef> shown = CanvasPage; // empty until a page has loaded
    if (!PageModified && !(shown && UnsavedPages.contains(*shown)))
        return;
    if (PageModified) {
        Picture1.setAutoRedraw(true);
        if (setAutoSize)
            Picture1.setAutoSize(true);
    }
    if (shown)
        saveColouredPage(*shown, Picture1.Image());
}

void Form1::SaveUnsavedPages() {
    const auto pages = UnsavedPages; // a page that saves leaves the map
    for (const auto& [page, picture] : pages)
        saveColouredPage(page, picture);
}

void Form1::saveColouredPage(const PageRef& page, const QImage& picture) {
    QString folder;
    try {
        folder = DrawingFolderPath(page.drawing);
        book::saveColouredPage(programFolder_, folder, page.page, picture);
        UnsavedPages.erase(page);
    } catch (const PlatformError& error) {
        UnsavedPages[page] = picture;
        std::fprintf(stderr, "binimus: could not save %s: %s\n",
                     qPrintable(folder + book::colouredPageName(page.page)),
                     qPrintable(error.description()));
    }
}

} // namespace binimus
