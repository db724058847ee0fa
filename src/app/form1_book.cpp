#include "book_files.h"
#include "form1.h"
#include "picture_file.h"
#include "platform_error.h"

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
    Picture1.setPicture(book::loadPage(DrawingFolderPath(DrawingIndex), page));
    CanvasPage = PageRef{DrawingIndex, page};
}

void Form1::CountPages() {
    PageCount = book::countPages(DrawingFolderPath(DrawingIndex));
}

void Form1::SavePageIfModified(bool setAutoSize) {
    if (!PageModified)
        return;
    Picture1.setAutoRedraw(true);
    if (setAutoSize)
        Picture1.setAutoSize(true);
    // The canvas may still hold another page's picture when a page failed to
    // load; that picture is never written under this page's name.
    if (CanvasPage != PageRef{DrawingIndex, PageNumber})
        return;
    savePictureBmp(Picture1.Image(),
                   DrawingFolderPath(DrawingIndex) + book::colouredPageName(PageNumber));
}

} // namespace binimus
