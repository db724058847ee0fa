#include "add_drawings_page.h"
#include "book_in_use.h"
#include "book_location.h"
#include "main_window.h"
#include "parents_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTabWidget>
#include <unistd.h>

namespace binimus::parents::test {
namespace {

using BookState_ = ParentsBook;

TEST_F(BookState_, TheBookChosenIsTheOneAskedForThenAPortableFolderThenTheUsersCopy) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/data"));
    EXPECT_EQ(chooseBook("/somewhere", book), "/somewhere");
    EXPECT_EQ(chooseBook({}, book), book);
    EXPECT_EQ(chooseBook({}, dir.path()), dir.path() + "/data/binimus");
    qunsetenv("XDG_DATA_HOME");
}

TEST_F(BookState_, AMissingOrDamagedBookIsToldAndNothingIsWritten) {
    const QString missing = dir.path() + "/nowhere";
    EXPECT_EQ(checkBook(missing).state, BookState::Missing);
    EXPECT_EQ(checkBook(book).state, BookState::Ready);
    ASSERT_TRUE(QDir(book + "/dibujos").removeRecursively());
    EXPECT_EQ(checkBook(book).state, BookState::Damaged);
    const auto before = snapshot(dir.path());
    for (const QString& folder : {missing, book}) {
        MainWindow window(folder);
        const QString banner = window.findChild<QLabel*>("banner")->text();
        EXPECT_TRUE(banner.contains(QDir::toNativeSeparators(folder))) << banner.toStdString();
        EXPECT_FALSE(window.addDrawingsPage()->isEnabled());
    }
    EXPECT_EQ(snapshot(dir.path()), before);
}

TEST_F(BookState_, AReadOnlyBookIsToldAndOnlyRead) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    QFile::setPermissions(book, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(checkBook(book).state, BookState::ReadOnly);
    MainWindow window(book);
    EXPECT_TRUE(window.findChild<QLabel*>("banner")->text().contains("read-only"));
    EXPECT_FALSE(window.addDrawingsPage()->isEnabled());
    QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(BookState_, TheBookIsOpenWhileItsOwnProgramRuns) {
    EXPECT_FALSE(bookIsRunning(book));
    // Any executable runs as the book's program when it is its "binimus".
    ASSERT_TRUE(QFile::copy("/bin/sleep", book + "/binimus"));
    QFile::setPermissions(book + "/binimus", QFile::ReadOwner | QFile::ExeOwner);
    QProcess program;
    program.start(book + "/binimus", {"30"});
    ASSERT_TRUE(program.waitForStarted());
    EXPECT_TRUE(bookIsRunning(book));
    EXPECT_FALSE(bookIsRunning(dir.path())) << "another folder";
    program.kill();
    program.waitForFinished();
    EXPECT_FALSE(bookIsRunning(book));
}

} // namespace
} // namespace binimus::parents::test
