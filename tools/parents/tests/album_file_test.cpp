/*
 * Checks that writing the album file refuses any target that is not a plain file outside the
 * child's book, and that plain files are written in place. Helpers read a file's bytes, write
 * bytes, and describe what is at a path without following links, so each refused case can be
 * compared before and after the call. Refused targets are built with mknod, mkfifo and symbolic
 * links; any that cannot be made is skipped and reported on standard output.
 */
#include "album_file.h"
#include "parents_fixture.h"
#include "platform_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace binimus::parents::test {
namespace {

using AlbumFile = ParentsBook;

const QByteArray Pdf = "%PDF-1.4 the album\n";

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// What is at a name, without following a link: its kind and, for a link,
// where it leads.
std::string kindAt(const QString& path) {
    // lstat looks at the name itself, so a link, even a dangling one, is described as a link and
    // not as what it leads to.
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return "nothing";
    if (S_ISLNK(status.st_mode))
        return "link to " + QFileInfo(path).symLinkTarget().toStdString();
    // For other kinds, the type bits and the device number are recorded, so replacing a device
    // with a file, or a file with a device, changes the result.
    return std::to_string(status.st_mode & S_IFMT) + " " + std::to_string(status.st_rdev);
}

// Whatever is at OUT when it is not a plain file outside the book stays as
// it was, and the parent is told why.
TEST_F(AlbumFile, OnlyAPlainFileOutsideTheBookIsWritten) {
    colour("casa", 1, Qt::red);
    const QString outside = dir.path() + "/outside.pdf";
    writeFile(outside, "a file the link leads to");
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/folder"));
    // A link from outside into the book's dibujos folder: a path through it reaches a coloured
    // page without naming the book.
    ASSERT_TRUE(QFile::link(book + "/dibujos", dir.path() + "/into-book"));
    struct Case {
        const char* name;
        QString out;
        std::function<bool()> place; // false: cannot be made here
        const char* reason;
        QString watched; // a file that must keep its content
    } cases[] = {
        {"a device (a copy of /dev/full)",
         dir.path() + "/full",
         [&] {
             // Uses the device numbers the case names. mknod fails without the needed privilege,
             // and the loop then skips the case.
             return ::mknod(QFile::encodeName(dir.path() + "/full").constData(), S_IFCHR | 0666,
                            makedev(1, 7)) == 0;
         },
         "a device",
         {}},
        {"a pipe",
         dir.path() + "/pipe",
         [&] { return ::mkfifo(QFile::encodeName(dir.path() + "/pipe").constData(), 0600) == 0; },
         "a pipe",
         {}},
        {"a link to a file", dir.path() + "/link.pdf",
         [&] { return QFile::link(outside, dir.path() + "/link.pdf"); }, "a link", outside},
        {"a dangling link",
         dir.path() + "/dangling.pdf",
         [&] { return QFile::link(dir.path() + "/nowhere.pdf", dir.path() + "/dangling.pdf"); },
         "a link",
         {}},
        {"a folder", dir.path() + "/folder", [] { return true; }, "a folder", {}},
        {"a coloured page of the book", drawingFolder("casa") + "1.bmp", [] { return true; },
         "inside the child's book", drawingFolder("casa") + "1.bmp"},
        {"a new file in the book",
         book + "/album.pdf",
         [] { return true; },
         "inside the child's book",
         {}},
        {"a page reached through a link into the book", dir.path() + "/into-book/casa/1.bmp",
         [] { return true; }, "inside the child's book", drawingFolder("casa") + "1.bmp"},
        {"a folder that does not exist",
         dir.path() + "/none/album.pdf",
         [] { return true; },
         "there is no folder",
         {}},
    };
    for (const Case& c : cases) {
        if (!c.place()) {
            std::printf("skipped (needs root): %s\n", c.name);
            continue;
        }
        const std::string kindBefore = kindAt(c.out);
        // An empty watched path means there is no content to guard.
        const QByteArray watchedBefore = c.watched.isEmpty() ? "" : contents(c.watched);
        try {
            writeAlbumFile(c.out, Pdf, book);
            ADD_FAILURE() << c.name << ": written";
        } catch (const PlatformError& error) {
            EXPECT_TRUE(error.description().contains(QLatin1String(c.reason)))
                << c.name << ": " << error.description().toStdString();
        }
        // Whatever was at the path, nothing included, must still be there and of the same kind
        // after the refusal.
        EXPECT_EQ(kindAt(c.out), kindBefore) << c.name;
        if (!c.watched.isEmpty()) {
            EXPECT_EQ(contents(c.watched), watchedBefore) << c.name;
        }
    }
}

// A new file gets the usual modes; an existing one is written over in place
// and keeps its own, and a shorter album leaves nothing of the old one.
TEST_F(AlbumFile, APlainFileIsWrittenAndKeepsItsMode) {
    // A new file must hold exactly the album's bytes.
    const QString fresh = dir.path() + "/new.pdf";
    writeAlbumFile(fresh, Pdf, book);
    EXPECT_EQ(contents(fresh), Pdf);

    // A 4096-byte file with mode 0600 must end up holding only the album's bytes, keep mode 0600
    // and keep its inode. This shows the file is truncated and rewritten rather than replaced.
    const QString kept = dir.path() + "/private.pdf";
    writeFile(kept, QByteArray(4096, 'x'));
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0600), 0);
    struct stat before = {};
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &before), 0);
    writeAlbumFile(kept, Pdf, book);
    EXPECT_EQ(contents(kept), Pdf);
    struct stat after = {};
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a new one renamed over it";
}

} // namespace
} // namespace binimus::parents::test
