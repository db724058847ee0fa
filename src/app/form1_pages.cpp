#include "book_files.h"
#include "book_layout.h"
#include "form1.h"
#include "page_turning.h"
#include "picture_file.h"
#include "platform_error.h"

// The page-turning buttons and the ways out of the book. Every step that
// fails is skipped and the next one runs; nothing is shown to the child.
namespace binimus {

void Form1::connectBookHandlers() {
    Command4.onClick = [this] { command4_Click(); };
    Command3.onClick = [this] { command3_click(); };
    Command5.onClick = [this] { Command5_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    // However the book is closed or the program told to stop, a changed page
    // is kept exactly as the leave button keeps it.
    window_.onClose = [this] { Command2_Click(); };
    endingWatch_.onQuitting = [this] { Command2_Click(); };
    endingWatch_.onSessionEnding = [this] { keepPageForSession(); };
}

// Next page; from the last page back to the first of the same drawing.
void Form1::command4_Click() {
    runStep([&] { SavePageIfModified(true); });
    PageNumber = book::nextPage(PageNumber, PageCount);
    runStep([&] { ShowPage(PageNumber); });
    runStep([&] { CentreCanvas(); });
    PageModified = false;
    Picture1.setAutoRedraw(false);
    PlayCue(book::layout::cueFile(1));
}

// Previous page; from the first page on to the last. The page shown next
// keeps PageModified, so it is saved when left even if left unchanged.
void Form1::command3_click() {
    runStep([&] { SavePageIfModified(false); });
    PageNumber = book::previousPage(PageNumber, PageCount);
    runStep([&] { ShowPage(PageNumber); });
    runStep([&] { CentreCanvas(); });
    PlayCue(book::layout::cueFile(2));
}

// Next drawing, back to the first after the last; it opens at page 1.
void Form1::Command5_Click() {
    runStep([&] { SavePageIfModified(false); });
    runStep([&] { DrawingIndex = book::nextDrawing(DrawingIndex, File1.ListCount()); });
    runStep([&] { Command5.setPicture(loadPicture(File1.FilePath(DrawingIndex))); });
    PageNumber = 1;
    runStep([&] { ShowPage(1); });
    ApplySmallMode();
    runStep([&] { CentreCanvas(); });
    PlayCue(book::layout::cueFile(3));
    runStep([&] { CountPages(); });
}

// Restore the page: the coloured page goes, the uncoloured page comes back.
// Nothing is saved, the canvas stays where it is and PageModified is kept.
void Form1::Command1_Click() {
    UnsavedPages.erase(PageRef{DrawingIndex, PageNumber});
    runStep([&] {
        book::deleteColouredPage(programFolder_, DrawingFolderPath(DrawingIndex), PageNumber);
    });
    runStep([&] {
        Picture1.setPicture(book::loadUncolouredPage(DrawingFolderPath(DrawingIndex), PageNumber));
        CanvasPage = PageRef{DrawingIndex, PageNumber};
    });
    PlayCue(book::layout::cueFile(4));
}

// Leave the book: keep a changed page and end at once, without a cue.
void Form1::Command2_Click() {
    if (leaving_)
        return;
    leaving_ = true;
    runStep([&] { SavePageIfModified(false); });
    SaveUnsavedPages();
    if (endProgram)
        endProgram();
}

void Form1::keepPageForSession() {
    if (leaving_)
        return;
    runStep([&] { SavePageIfModified(false); });
    SaveUnsavedPages();
}

} // namespace binimus
