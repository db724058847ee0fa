/*
 * Tests the parents' tool's catalogue of drawings over the fixture book: the order, page counts
 * and origins that readCatalogue reports, and removeDrawing, hideDrawing and showDrawing. Each of
 * these must either change exactly the expected files or throw PlatformError and leave every file
 * as it was. Most tests compare snapshot() of the book before and after, so any stray write shows
 * up as a changed hash or path. The BookPage test drives the same removal through the widget, with
 * an injected confirmation callback and rights set on the page. InstalledBook moves the fixture
 * book into an install prefix and runs the real launcher, so a hidden default drawing can be
 * followed through an upgrade.
 */
#include "book_catalogue.h"
#include "book_layout.h"
#include "book_page.h"
#include "file_system.h"
#include "parents_fixture.h"
#include "platform_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>

namespace binimus::parents::test {
namespace {

using BookCatalogue = ParentsBook;

// The fixture gives "casa" two pages and names its files in the offered list, while "zorro" has
// one page and is not named there, so it reads as added by the parent; visible drawings come in
// name order.
TEST_F(BookCatalogue, ListsDrawingsInOrderWithPagesAndWhereTheyCameFrom) {
    const QList<Drawing> drawings = readCatalogue(book);
    ASSERT_EQ(drawings.size(), 2);
    EXPECT_EQ(drawings[0].name, "casa");
    EXPECT_EQ(drawings[0].pages, 2);
    EXPECT_EQ(drawings[0].origin, Origin::CameWithBinimus);
    EXPECT_EQ(drawings[1].name, "zorro");
    EXPECT_EQ(drawings[1].pages, 1);
    EXPECT_EQ(drawings[1].origin, Origin::AddedByParent);
    // A book without the launcher's list tells nothing of where they came from.
    QFile::remove(book + binimus::book::layout::OfferedListFile);
    EXPECT_EQ(readCatalogue(book)[0].origin, Origin::Unknown);
}

// A coloured page is made for zorro first, so the removal must take the logo, the uncoloured pages
// and that coloured page together.
TEST_F(BookCatalogue, RemovingAnAddedDrawingTakesItsLogoPagesAndColouredPages) {
    colour("zorro", 1, Qt::red);
    const auto before = snapshot(book);
    removeDrawing(book, readCatalogue(book)[1]);
    EXPECT_FALSE(QFile::exists(book + "/logos/zorro.gif"));
    EXPECT_FALSE(QFile::exists(drawingFolder("zorro")));
    auto expected = before;
    // Dropping every snapshot entry whose path contains "zorro" gives the expected book, so each
    // casa file and the book's other files must keep their hashes.
    std::erase_if(expected, [](const auto& entry) { return entry.first.contains("zorro"); });
    EXPECT_EQ(snapshot(book), expected);
}

// drawings[0] is casa, which came with the install, and drawings[1] is zorro, whose folder becomes
// a link into a temporary folder; both calls must throw, and neither the book nor the linked
// folder may change.
TEST_F(BookCatalogue, RefusesToRemoveADefaultDrawingOrOneThatLinksOutOfTheBook) {
    // zorro's folder is a link to a folder outside the book.
    QTemporaryDir outside;
    // The page is copied out before the folder goes, so zorro still has a page through the link.
    ASSERT_TRUE(QFile::copy(drawingFolder("zorro") + "1.gif", outside.path() + "/1.gif"));
    ASSERT_TRUE(QDir(drawingFolder("zorro")).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), book + "/dibujos/zorro"));
    const auto before = snapshot(book);
    const auto outsideBefore = snapshot(outside.path());
    const QList<Drawing> drawings = readCatalogue(book);
    EXPECT_THROW(removeDrawing(book, drawings[0]), PlatformError);
    EXPECT_THROW(removeDrawing(book, drawings[1]), PlatformError);
    EXPECT_EQ(snapshot(book), before);
    EXPECT_EQ(snapshot(outside.path()), outsideBefore);
}

// Hiding casa leaves only zorro's logo in the logos folder, yet readCatalogue still returns casa
// after the visible drawings, marked hidden and with its two pages. Showing it must give back the
// exact snapshot, apart from the hidden-logos folder.
TEST_F(BookCatalogue, AHiddenDrawingLeavesTheBooksListAndComesBackWhole) {
    const auto before = snapshot(book);
    hideDrawing(book, readCatalogue(book)[0]);
    // The book lists drawings by their logos.
    EXPECT_EQ(listFolderFiles(book + "/logos"), QStringList{"zorro.gif"});
    const QList<Drawing> hidden = readCatalogue(book);
    ASSERT_EQ(hidden.size(), 2);
    EXPECT_EQ(hidden[1].name, "casa");
    EXPECT_TRUE(hidden[1].hidden);
    EXPECT_EQ(hidden[1].pages, 2);
    showDrawing(book, hidden[1]);
    auto after = snapshot(book);
    // The key matches snapshot's form, a path relative to the book that begins with '/'.
    after.erase(QString(binimus::book::layout::HiddenLogosFolder)); // the empty hiding place stays
    EXPECT_EQ(after, before);
}

// The hidden-logos folder is a link to a folder outside the book, so hiding must throw, leave the
// book as it was and put nothing in that folder.
TEST_F(BookCatalogue, HidingNeverMovesALogoOutOfTheBookThroughALink) {
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.path(), book + binimus::book::layout::HiddenLogosFolder));
    const auto before = snapshot(book);
    EXPECT_THROW(hideDrawing(book, readCatalogue(book)[0]), PlatformError);
    EXPECT_EQ(snapshot(book), before);
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

// After casa is hidden, a copy of zorro's logo takes casa's logo name, so the catalogue lists
// visible casa, zorro and then hidden casa at index 2; showing must throw rather than replace that
// file.
TEST_F(BookCatalogue, ShowingNeverOverwritesALogoOfTheSameName) {
    hideDrawing(book, readCatalogue(book)[0]);
    ASSERT_TRUE(QFile::copy(book + "/logos/zorro.gif", book + "/logos/casa.gif"));
    const auto before = snapshot(book);
    EXPECT_THROW(showDrawing(book, readCatalogue(book)[2]), PlatformError);
    EXPECT_EQ(snapshot(book), before);
    // Nor a link at that name, even one that leads nowhere.
    ASSERT_TRUE(QFile::remove(book + "/logos/casa.gif"));
    // A dangling link at the logo's name does not count as a visible drawing, so the list is zorro
    // then hidden casa, and showing must still refuse and leave both the link and the hidden logo
    // in place.
    ASSERT_TRUE(QFile::link(dir.path() + "/nowhere.gif", book + "/logos/casa.gif"));
    const QList<Drawing> drawings = readCatalogue(book);
    ASSERT_EQ(drawings.size(), 2);
    EXPECT_THROW(showDrawing(book, drawings[1]), PlatformError);
    EXPECT_EQ(QFileInfo(book + "/logos/casa.gif").symLinkTarget(), dir.path() + "/nowhere.gif");
    EXPECT_TRUE(QFile::exists(book + binimus::book::layout::HiddenLogosFolder + "/casa.gif"));
}

// The callback counts each question and returns answer. With answer false, one question is asked
// and nothing is removed. With change rights off, the button is disabled and removeSelected
// neither asks nor removes, even though answer is now true. With the rights back, the removal goes
// through and the list widget shrinks with the catalogue.
TEST_F(BookCatalogue, ThePageRemovesOnlyWhenTheParentConfirmsAndNeverWhileTheBookIsOpen) {
    bool answer = false;
    int asked = 0;
    BookPage page(book, [&](QWidget*, const QString&) {
        ++asked;
        return answer;
    });
    page.setRights({.read = true, .add = true, .change = true});
    page.refresh();
    auto* list = page.findChild<QListWidget*>("drawings");
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(1)->text().startsWith("zorro"));
    list->setCurrentRow(0);
    // Row 0 is casa, which came with the install, so removal stays disabled.
    EXPECT_FALSE(page.findChild<QPushButton*>("remove")->isEnabled()) << "a default drawing";
    list->setCurrentRow(1);
    EXPECT_TRUE(page.findChild<QPushButton*>("remove")->isEnabled());
    page.removeSelected();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(readCatalogue(book).size(), 2);

    page.setRights({.read = true, .add = true, .change = false});
    answer = true;
    EXPECT_FALSE(page.findChild<QPushButton*>("remove")->isEnabled());
    page.removeSelected();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(readCatalogue(book).size(), 2);

    page.setRights({.read = true, .add = true, .change = true});
    // Row 1, zorro, is still selected and answer is still true, so this removal is confirmed.
    page.removeSelected();
    EXPECT_EQ(readCatalogue(book).size(), 1);
    EXPECT_EQ(list->count(), 1);
}

} // namespace
} // namespace binimus::parents::test

namespace binimus::parents::test {
namespace {

// The launcher of an install over this book: bin/binimus beside lib/binimus.
class InstalledBook : public ParentsBook {
protected:
    // The offered list is dropped, so the origins seen after start() come only from what the
    // launcher writes. The book becomes prefix/lib/binimus, with a program and the launcher beside
    // it, and book then names the copy under the data folder, which exists only once start() has
    // run.
    void SetUp() override {
        ParentsBook::SetUp();
        QFile::remove(book + binimus::book::layout::OfferedListFile);
        prefix = dir.path() + "/prefix";
        ASSERT_TRUE(QDir().mkpath(prefix + "/bin"));
        ASSERT_TRUE(QDir().mkpath(prefix + "/lib"));
        ASSERT_TRUE(QDir().rename(book, prefix + "/lib/binimus"));
        // Any executable serves as the book's "binimus"; /bin/true exits at once with status 0.
        ASSERT_TRUE(QFile::copy("/bin/true", prefix + "/lib/binimus/binimus"));
        ASSERT_TRUE(QFile::copy(BINIMUS_LAUNCHER, prefix + "/bin/binimus"));
        // The copied launcher is made executable by its owner so start() can run it.
        QFile::setPermissions(prefix + "/bin/binimus",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        book = dir.path() + "/data/binimus";
    }

    // Runs the launcher as a start of the book would, but for the book itself.
    void start() const {
        // XDG_DATA_HOME makes the launcher's book dir/data/binimus, the path SetUp gave book. An
        // ASSERT failing here ends only start(), not the calling test, though the failure is still
        // recorded.
        QProcess launcher;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", dir.path() + "/data");
        environment.insert("BINIMUS_PREPARE_ONLY", "1");
        launcher.setProcessEnvironment(environment);
        launcher.start(prefix + "/bin/binimus", {});
        ASSERT_TRUE(launcher.waitForFinished());
        ASSERT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
    }

    QString prefix;
};

// The first start copies the install, and both drawings come out as came-with. After casa is
// hidden, the install gains "abeto" with a logo and a page. The second start must add abeto's logo
// but not bring back casa's. Hidden casa is then listed last of three, and once shown it sits
// between abeto and zorro.
TEST_F(InstalledBook, AHiddenDefaultDrawingStaysHiddenThroughAnUpgrade) {
    start();
    const QList<Drawing> copied = readCatalogue(book);
    ASSERT_EQ(copied.size(), 2);
    EXPECT_EQ(copied[0].origin, Origin::CameWithBinimus);
    EXPECT_EQ(copied[1].origin, Origin::CameWithBinimus);
    hideDrawing(book, copied[0]);
    // An upgrade brings a new drawing; the hidden one must not come back.
    const QString installed = prefix + "/lib/binimus";
    ASSERT_TRUE(QFile::copy(installed + "/logos/zorro.gif", installed + "/logos/abeto.gif"));
    ASSERT_TRUE(QDir().mkpath(installed + "/dibujos/abeto"));
    ASSERT_TRUE(
        QFile::copy(installed + "/dibujos/zorro/1.gif", installed + "/dibujos/abeto/1.gif"));
    start();
    EXPECT_EQ(listFolderFiles(book + "/logos"), (QStringList{"abeto.gif", "zorro.gif"}));
    const QList<Drawing> upgraded = readCatalogue(book);
    ASSERT_EQ(upgraded.size(), 3);
    EXPECT_EQ(upgraded[2].name, "casa");
    EXPECT_TRUE(upgraded[2].hidden);
    showDrawing(book, upgraded[2]);
    EXPECT_EQ(readCatalogue(book)[1].name, "casa");
}

} // namespace
} // namespace binimus::parents::test
