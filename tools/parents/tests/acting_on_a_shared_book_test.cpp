// Clearing, removing and hiding while the child's book or an import may
// start at any moment: checked when they act, and all or nothing.
#include "book_catalogue.h"
#include "book_files.h"
#include "book_locks.h"
#include "book_page.h"
#include "child_pages_page.h"
#include "coloured_pages.h"
#include "parents_fixture.h"
#include "platform_error.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <functional>
#include <optional>

namespace binimus::parents::test {
namespace {

using SharedBook = ParentsBook;

// Returns the drawing named zorro from the catalogue, or a default Drawing when there is none.
Drawing zorro(const QList<Drawing>& drawings) {
    for (const Drawing& drawing : drawings)
        if (drawing.name == "zorro")
            return drawing;
    return {};
}

// Every action is tried under every kind of hold, each in its own scope, so the lock is released
// before the next pair starts.
TEST_F(SharedBook, ClearRemoveAndHideActOnlyWhileTheBookIsClosedAndNoImportRuns) {
    colour("casa", 1, Qt::red);
    colour("zorro", 1, Qt::blue);
    const struct {
        const char* what;
        std::function<void(const QString&)> act;
        bool changesDrawings;
    } actions[] = {
        {"clear", [](const QString& b) { clearColouredPages(b); }, false},
        {"remove", [](const QString& b) { removeDrawing(b, zorro(readCatalogue(b))); }, true},
        {"hide", [](const QString& b) { hideDrawing(b, readCatalogue(b)[0]); }, true},
    };
    const struct {
        const char* what;
        std::function<book::FolderLock(const QString&)> hold;
        bool stopsEveryChange;
    } others[] = {{"the book is open", book::holdBookOpen, true},
                  {"an import runs", [](const QString& b) { return book::holdImports(b); }, false}};
    for (const auto& action : actions)
        for (const auto& other : others) {
            SCOPED_TRACE(std::string(action.what) + " while " + other.what);
            // An action is refused whenever the book is open, and during an import only when it
            // changes drawings. Because of this, a clear goes ahead while an import runs. A
            // refused action must throw PlatformError and leave the snapshot exactly as before.
            const bool refused = other.stopsEveryChange || action.changesDrawings;
            const auto before = snapshot(book);
            {
                const book::FolderLock held = other.hold(book);
                // The hold itself must be obtained; otherwise the refusal would come from
                // something other than the lock under test.
                ASSERT_FALSE(held.busy());
                if (refused) {
                    EXPECT_THROW(action.act(book), PlatformError);
                    EXPECT_EQ(snapshot(book), before);
                } else {
                    EXPECT_NO_THROW(action.act(book));
                }
            }
        }
    // Once the book has closed, each acts.
    EXPECT_NO_THROW(hideDrawing(book, readCatalogue(book)[0]));
    // By this point every lock from the loop has been released. Hide runs first, so remove acts on
    // a catalogue that already has one drawing hidden.
    EXPECT_NO_THROW(removeDrawing(book, zorro(readCatalogue(book))));
}

TEST_F(SharedBook, AClearAnsweredAfterTheBookStartedClearsNothing) {
    colour("casa", 1, Qt::red);
    std::optional<book::FolderLock> childsBook;
    // The confirmation callback takes the book's open lock before answering yes. The page
    // therefore has to check the lock when it acts, not when it asks. That lock stays held in
    // childsBook until the test ends.
    ChildPagesPage page(book, [&](QWidget*, const QString&) {
        childsBook = book::holdBookOpen(book); // the child starts the book meanwhile
        return true;
    });
    page.setRights({.read = true, .add = true, .change = true});
    page.clearAll();
    ASSERT_TRUE(childsBook);
    EXPECT_TRUE(book::hasColouredPage(drawingFolder("casa"), 1));
    // The refusal is shown in the page's label whose object name is message.
    EXPECT_TRUE(page.findChild<QLabel*>("message")->text().contains("open"));
}

// Casa's first page is a link to a file outside the book. Clear still removes the other two pages,
// lists the link under left with a reason after "casa, page 1: ", and leaves the linked file in
// place.
TEST_F(SharedBook, ClearGoesOnPastAPageItCannotDeleteAndNamesIt) {
    QFile elsewhere(dir.path() + "/elsewhere.bmp");
    ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
    elsewhere.write("kept");
    elsewhere.close();
    ASSERT_TRUE(QFile::link(elsewhere.fileName(), drawingFolder("casa") + "1.bmp"));
    colour("casa", 2, Qt::red);
    colour("zorro", 1, Qt::blue);

    const ClearedPages result = clearColouredPages(book);
    EXPECT_EQ(result.cleared, 2);
    ASSERT_EQ(result.left.size(), 1);
    EXPECT_TRUE(result.left[0].startsWith("casa, page 1: ")) << result.left[0].toStdString();
    EXPECT_FALSE(book::hasColouredPage(drawingFolder("casa"), 2));
    EXPECT_FALSE(book::hasColouredPage(drawingFolder("zorro"), 1));
    EXPECT_TRUE(elsewhere.exists());
}

TEST_F(SharedBook, RemoveTakesTheWholeDrawingOrNothing) {
    // A coloured page that is a link, a hidden file and a folder: all go
    // with the drawing; what the link points to stays.
    QFile elsewhere(dir.path() + "/elsewhere.bmp");
    ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
    elsewhere.close();
    const QString folder = drawingFolder("zorro");
    ASSERT_TRUE(QFile::link(elsewhere.fileName(), folder + "1.bmp"));
    ASSERT_TRUE(QDir().mkpath(folder + "notas/más"));
    QFile(folder + ".oculto").open(QIODevice::WriteOnly);

    // The logo went meanwhile (a second window): the folder stays as it was.
    const Drawing drawing = zorro(readCatalogue(book));
    // Moving the logo away makes the drawing incomplete. Remove must then throw, naming the logo's
    // new place, and leave the snapshot unchanged.
    ASSERT_TRUE(QFile::rename(drawing.logoPath, dir.path() + "/zorro.gif"));
    const auto before = snapshot(book);
    try {
        removeDrawing(book, drawing);
        ADD_FAILURE() << "removed without its logo";
    } catch (const PlatformError& error) {
        EXPECT_TRUE(error.description().contains("zorro.gif")) << error.description().toStdString();
    }
    EXPECT_EQ(snapshot(book), before);

    ASSERT_TRUE(QFile::rename(dir.path() + "/zorro.gif", drawing.logoPath));
    const auto withLogo = snapshot(book);
    removeDrawing(book, drawing);
    // Once the logo is back, the expected state is the earlier snapshot without every entry whose
    // key contains zorro. The link, the hidden file and the nested folder all have to go.
    auto expected = withLogo;
    std::erase_if(expected, [](const auto& entry) { return entry.first.contains("zorro"); });
    EXPECT_EQ(snapshot(book), expected);
    EXPECT_TRUE(elsewhere.exists());
}

} // namespace
} // namespace binimus::parents::test
