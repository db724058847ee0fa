/*
 * Tests the coloured-page side of the parents' tool: the keep switch kept in borra.txt, the
 * counting and clearing of coloured pages, and the ChildPagesPage inside MainWindow. The switch
 * tests check keepsColouredPages against the book's own readEraseSwitch, so both sides must read
 * the file alike. The clearing tests check which files go, and that a drawing folder linked
 * outside the book is reported in left and not touched. The window test injects WindowQuestions so
 * the book can be made open or closed without running its program.
 */
#include "book_files.h"
#include "child_pages_page.h"
#include "coloured_pages.h"
#include "keep_switch.h"
#include "main_window.h"
#include "parents_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace binimus::parents::test {
namespace {

using ChildPages = ParentsBook;

// A file that cannot be opened reads as "(none)", so a missing file never matches real contents.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// On writes "NO\n" to borra.txt, and the book then keeps pages; off removes the file, and the book
// erases them again. A second off must not fail when there is no file.
TEST_F(ChildPages, TheKeepSwitchIsWrittenAndRemovedAsTheBookReadsIt) {
    EXPECT_FALSE(keepsColouredPages(book));
    setKeepColouredPages(book, true);
    EXPECT_EQ(contents(book + "/borra.txt"), "NO\n");
    EXPECT_FALSE(book::erasesColouredPages(book::readEraseSwitch(book)));
    EXPECT_TRUE(keepsColouredPages(book));
    setKeepColouredPages(book, false);
    EXPECT_FALSE(QFile::exists(book + "/borra.txt"));
    EXPECT_TRUE(book::erasesColouredPages(book::readEraseSwitch(book)));
    setKeepColouredPages(book, false); // already off: nothing to do
}

// A link named borra.txt whose target holds "NO\n" counts as on; turning off must remove the link
// itself and leave the target's contents.
TEST_F(ChildPages, TurningTheSwitchOffRemovesALinkAtItsNameNotWhatItPointsTo) {
    QFile outside(dir.path() + "/elsewhere.txt");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("NO\n");
    outside.close();
    ASSERT_TRUE(QFile::link(outside.fileName(), book + "/borra.txt"));
    EXPECT_TRUE(keepsColouredPages(book));
    setKeepColouredPages(book, false);
    EXPECT_FALSE(QFileInfo(book + "/borra.txt").isSymLink());
    EXPECT_EQ(contents(outside.fileName()), "NO\n");
    EXPECT_FALSE(keepsColouredPages(book));
}

// Coloured pages are listed by drawing, casa's page 2 before zorro's page 1; clearing reports two
// and keeps the uncoloured 2.gif.
TEST_F(ChildPages, CountsAndClearsColouredPagesLeavingTheDrawings) {
    colour("casa", 2, Qt::red);
    colour("zorro", 1, Qt::blue);
    const QList<ColouredPage> pages = readColouredPages(book);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0].drawing, "casa");
    EXPECT_EQ(pages[0].page, 2);
    EXPECT_EQ(pages[1].drawing, "zorro");
    EXPECT_EQ(clearColouredPages(book).cleared, 2);
    EXPECT_TRUE(readColouredPages(book).isEmpty());
    EXPECT_TRUE(QFile::exists(drawingFolder("casa") + "2.gif"));
}

// A drawing folder may be a link to a folder outside the book: its coloured
// pages are counted, but clearing never deletes them and says so.
TEST_F(ChildPages, ClearingLeavesADrawingFolderLinkedOutsideTheBook) {
    QTemporaryDir outside;
    colour("zorro", 1, Qt::blue);
    // The coloured page is the .bmp beside the page's .gif, as the check on casa below shows.
    for (const QString& file : {QStringLiteral("1.gif"), QStringLiteral("1.bmp")})
        ASSERT_TRUE(QFile::copy(drawingFolder("zorro") + file, outside.path() + '/' + file));
    ASSERT_TRUE(QDir(drawingFolder("zorro")).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), book + "/dibujos/zorro"));
    colour("casa", 1, Qt::red);
    ASSERT_EQ(readColouredPages(book).size(), 2);
    const auto outsideBefore = snapshot(outside.path());
    const ClearedPages result = clearColouredPages(book);
    EXPECT_EQ(result.cleared, 1);
    ASSERT_EQ(result.left.size(), 1);
    // Each left entry begins with the drawing and page, followed by a reason.
    EXPECT_TRUE(result.left[0].startsWith("zorro, page 1: ")) << result.left[0].toStdString();
    EXPECT_FALSE(QFile::exists(drawingFolder("casa") + "1.bmp"));
    EXPECT_EQ(snapshot(outside.path()), outsideBefore);
}

// While open, the banner says so, clearing is disabled, the count still shows 1, and clearAll asks
// nothing and clears nothing. The keep switch still writes. Once the window is refreshed with the
// book closed, clearing asks once, empties the count and leaves the switch on.
TEST_F(ChildPages, WhileTheBookIsOpenTheSwitchWorksButNothingIsCleared) {
    colour("casa", 1, Qt::red);
    bool open = true;
    int asked = 0;
    WindowQuestions questions;
    questions.confirm = [&](QWidget*, const QString&) { return ++asked, true; };
    questions.bookIsOpen = [&](const QString&) { return open; };
    MainWindow window(book, questions);
    ChildPagesPage* page = window.childPagesPage();
    EXPECT_TRUE(window.findChild<QLabel*>("banner")->text().contains("open"));
    EXPECT_FALSE(page->findChild<QPushButton*>("clear")->isEnabled());
    EXPECT_TRUE(page->findChild<QLabel*>("count")->text().contains("1"));
    page->clearAll();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(readColouredPages(book).size(), 1);

    page->findChild<QCheckBox*>("keep")->click();
    EXPECT_TRUE(keepsColouredPages(book));

    open = false;
    window.refresh();
    EXPECT_TRUE(window.findChild<QLabel*>("banner")->isHidden());
    page->findChild<QPushButton*>("clear")->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(readColouredPages(book).isEmpty());
    EXPECT_TRUE(page->findChild<QLabel*>("count")->text().contains("0"));
    EXPECT_TRUE(page->findChild<QCheckBox*>("keep")->isChecked());
}

} // namespace
} // namespace binimus::parents::test
