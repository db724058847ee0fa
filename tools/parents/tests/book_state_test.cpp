#include "add_drawings_page.h"
#include "book_in_use.h"
#include "book_location.h"
#include "main_window.h"
#include "parents_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTabWidget>
#include <sys/mount.h>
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

// The book made read-only: for root, whom no folder's modes stop, on a
// read-only file system mounted for the test. False when it cannot be done.
bool makeReadOnly(const QString& book, const QString& mountPoint) {
    if (geteuid() != 0)
        return QFile::setPermissions(book, QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray at = QFile::encodeName(mountPoint);
    if (!QDir().mkpath(mountPoint) || mount("tmpfs", at.constData(), "tmpfs", 0, "size=4m") != 0)
        return false;
    QProcess copy;
    copy.start("cp", {"-a", book, mountPoint + "/book"});
    copy.waitForFinished();
    return mount(nullptr, at.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

TEST_F(BookState_, AReadOnlyBookIsToldAndOnlyRead) {
    colour("casa", 1, Qt::red);
    const QString mountPoint = dir.path() + "/read-only";
    if (!makeReadOnly(book, mountPoint))
        GTEST_SKIP() << "no read-only file system can be mounted here";
    const QString readOnly = geteuid() == 0 ? mountPoint + "/book" : book;
    EXPECT_EQ(checkBook(readOnly).state, BookState::ReadOnly);
    {
        MainWindow window(readOnly);
        EXPECT_TRUE(window.findChild<QLabel*>("banner")->text().contains("read-only"));
        EXPECT_FALSE(window.addDrawingsPage()->isEnabled());
        // Its pages can still be looked at and printed.
        EXPECT_EQ(window.albumPage()->findChild<QListWidget*>("album")->count(), 1);
    }
    if (geteuid() == 0)
        umount(QFile::encodeName(mountPoint).constData());
    else
        QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// One folder made read-only in place: for root by a read-only bind mount
// of it, for others by its modes. Undone when it goes.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(QFile::encodeName(folder)) {
        if (geteuid() != 0) {
            made_ = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            return;
        }
        made_ = mount(folder_.constData(), folder_.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (made_ && mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                           nullptr) != 0) {
            umount(folder_.constData());
            made_ = false;
        }
    }
    ~ReadOnlyFolder() {
        if (made_ && geteuid() == 0)
            umount(folder_.constData());
        else if (made_)
            QFile::setPermissions(QFile::decodeName(folder_),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool made() const { return made_; }

private:
    QByteArray folder_;
    bool made_ = false;
};

// Adding writes the logo and the drawing's folder; removing and hiding
// change both and the book's own folder: each must be writable.
TEST_F(BookState_, ABookWithAnyOfItsFoldersReadOnlyIsReadOnly) {
    for (const char* part : {"", "/logos", "/dibujos"}) {
        SCOPED_TRACE(part);
        const ReadOnlyFolder readOnly(book + part);
        if (!readOnly.made())
            GTEST_SKIP() << "no folder can be made read-only here";
        EXPECT_EQ(checkBook(book).state, BookState::ReadOnly);
    }
    EXPECT_EQ(checkBook(book).state, BookState::Ready);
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
    // The launcher refreshes the program while it runs: the process's
    // executable is then named as deleted, and it is still the book's.
    ASSERT_TRUE(QFile::remove(book + "/binimus"));
    ASSERT_TRUE(QFile::copy("/bin/sleep", book + "/binimus"));
    EXPECT_TRUE(bookIsRunning(book));
    program.kill();
    program.waitForFinished();
    EXPECT_FALSE(bookIsRunning(book));
}

} // namespace
} // namespace binimus::parents::test
