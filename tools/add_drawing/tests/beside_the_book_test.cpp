// An import runs while the child's book is open on the same book: it never
// takes a page the book saved, shows its pages all at once, and a second
// import waits its turn.
#include "book_files.h"
#include "staging.h"
#include "test_book.h"

#include <QFile>
#include <set>

using namespace binimus;
using namespace binimus::add_drawing;
using namespace binimus::add_drawing::test_book;

namespace {

class BesideTheBook : public BookTest {};

TEST_F(BesideTheBook, AnAppendKeepsEveryPageTheBookSavesAndShowsItsPagesAllAtOnce) {
    const QString folder = drawingFolder("casa");
    const QString picture = save(outlinesWithGaps(), "gaps.png");
    QImage coloured = book::loadUncolouredPage(folder, 1).convertToFormat(QImage::Format_RGB32);
    coloured.fill(Qt::red);
    book::saveColouredPage(book, folder, 2, coloured); // coloured before the import

    // The book saves pages 1 and 2 again at every step of the import (the
    // child turns pages back and forth).
    int steps = 0;
    Request append = request("casa", {picture, picture, picture}, true);
    append.onStep = [&](const char*) {
        coloured.setPixel(0, 0, qRgb(0, 0, ++steps));
        book::saveColouredPage(book, folder, 1 + steps % 2, coloured);
    };
    const Outcome outcome = addDrawing(append);
    ASSERT_TRUE(outcome.added) << outcome.lines.join('\n').toStdString();

    EXPECT_EQ(book::countPages(folder), 5);
    ASSERT_GE(steps, 2);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const QImage kept = book::loadPage(folder, page);
        ASSERT_TRUE(book::hasColouredPage(folder, page));
        // The page saved last of the two is the one on the disk.
        const int last = steps % 2 == page - 1 ? steps : steps - 1;
        EXPECT_EQ(kept.pixel(0, 0), qRgb(0, 0, last));
    }
}

TEST_F(BesideTheBook, TheBookSeesAnAppendsPagesOnlyOnceTheyAreAllIn) {
    const QString folder = drawingFolder("casa");
    const QString picture = save(outlinesWithGaps(), "gaps.png");
    std::set<int> counts;
    Request append = request("casa", {picture, picture, picture}, true);
    append.onStep = [&](const char*) { counts.insert(book::countPages(folder)); };
    ASSERT_TRUE(addDrawing(append).added);
    counts.insert(book::countPages(folder));
    EXPECT_EQ(counts, (std::set<int>{2, 5}));
}

TEST_F(BesideTheBook, ASecondImportIntoTheBookIsRefusedWhileOneRuns) {
    const QString picture = save(outlinesWithGaps(), "gaps.png");
    const struct {
        const char* what;
        QString name;
        bool append;
    } seconds[] = {{"an append to the same drawing", "casa", true},
                   {"a new drawing", "otro", false}};
    for (const auto& second : seconds) {
        SCOPED_TRACE(second.what);
        makeBook(dir.path() + "/" + second.name);
        Outcome during;
        bool tried = false;
        Request first = request("casa", {picture, picture}, true);
        first.onStep = [&](const char* step) {
            if (!tried && QByteArray(step) == "moving a page in") {
                tried = true;
                during = add(second.name, {picture}, second.append);
            }
        };
        ASSERT_TRUE(addDrawing(first).added);
        ASSERT_TRUE(tried);
        EXPECT_FALSE(during.added);
        EXPECT_EQ(reasonsOf(during.refusals), QList{Reason::ImportRunning})
            << during.lines.join('\n').toStdString();
        EXPECT_EQ(book::countPages(drawingFolder("casa")), 4);
        // Once the first is done, the second goes in after it.
        ASSERT_TRUE(add(second.name, {picture}, second.append).added);
        EXPECT_EQ(book::countPages(drawingFolder(second.name)), second.append ? 5 : 1);
    }
}

TEST_F(BesideTheBook, TheCleanUpOfKilledImportsLeavesARunningOneAlone) {
    const QString picture = save(outlinesWithGaps(), "gaps.png");
    Request append = request("casa", {picture, picture}, true);
    append.onStep = [&](const char* step) {
        if (QByteArray(step) != "moving a page in")
            return;
        const Folder at = Folder::openPath(QFile::encodeName(book));
        cleanLeftovers(at, at.open("dibujos"), at.open("logos"));
    };
    const Outcome outcome = addDrawing(append);
    ASSERT_TRUE(outcome.added) << outcome.lines.join('\n').toStdString();
    EXPECT_EQ(book::countPages(drawingFolder("casa")), 4);
}

TEST_F(BesideTheBook, AnAppendNeverTakesThePlaceOfAPageAfterAGap) {
    const QString picture = save(outlinesWithGaps(), "gaps.png");
    // Page 4 sits after a gap where the second new page would go; a link
    // there would lead the write out of the book.
    const struct {
        const char* what;
        void (*make)(const QString& folder);
    } strays[] = {
        {"a page", [](const QString& f) { QFile::copy(f + "1.gif", f + "4.gif"); }},
        {"a page in capitals", [](const QString& f) { QFile::copy(f + "1.gif", f + "4.GIF"); }},
        {"a link", [](const QString& f) { QFile::link("/dev/null", f + "4.gif"); }},
    };
    for (const auto& stray : strays) {
        SCOPED_TRACE(stray.what);
        makeBook(dir.path() + "/" + stray.what);
        stray.make(drawingFolder("casa"));
        const auto before = snapshot(book);
        const Outcome outcome = add("casa", {picture, picture}, true);
        EXPECT_FALSE(outcome.added);
        EXPECT_TRUE(outcome.lines.join('\n').contains("4.gif"))
            << outcome.lines.join('\n').toStdString();
        EXPECT_EQ(snapshot(book), before);
    }
}

} // namespace
