/*
 * Carries out every write the importer makes into a book, always naming an entry relative to an
 * open folder descriptor. Staging::create makes a hidden, randomly named and locked folder in the
 * book with a "pages" folder inside it. writePage, writeLogo and copyDrawing fill that folder.
 * commitNew or commitAppend then write a journal and rename the staged entries into the drawings
 * and logos folders, and the Staging destructor removes whatever is left. cleanLeftovers reads the
 * journals of staging folders whose lock is free, takes back half-done moves and removes those
 * folders.
 */
#include "book_folder.h"

#include "file_system.h"
#include "picture_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace binimus::add_drawing {

namespace {

// Only entries starting with this prefix are touched by cleanLeftovers; the leading dot also keeps
// them out of Folder::files.
const QByteArray StagingPrefix = ".binimus-add-";
const QByteArray PagesName = "pages";
const QByteArray LogoName = "logo.gif";
// Inside a staging folder, the old drawing folder is held under this name while exchange falls
// back to two renames.
const QByteArray AsideName = "old";
// Three lines: the kind ("new" or "aside"), the drawing folder's name, and the identity text of
// the entry that was moved.
const QByteArray JournalName = "journal";

// Returns 0, or -1 with errno set, as renameat2 does.
int renameWithFlags(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to,
                    unsigned flags) {
    return ::renameat2(fromFolder, from.constData(), toFolder, to.constData(), flags);
}

// These errors mean the kernel or the disk does not take the flag, not that the rename itself
// failed; only these lead to the fallbacks.
bool flagsUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTSUP;
}

// A rename that never replaces an entry; where the disk cannot promise it
// in one call, the check and the rename are two steps.
int renameNoReplace(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to) {
    if (renameWithFlags(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0)
        return 0;
    // Any other error, EEXIST included, is the real answer.
    if (!flagsUnsupported(errno))
        return errno;
    struct stat status {};
    // AT_SYMLINK_NOFOLLOW makes a dangling link count as an existing entry too.
    if (::fstatat(toFolder, to.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(fromFolder, from.constData(), toFolder, to.constData()) == 0 ? 0 : errno;
}

// Writes a new file: never through a link (O_NOFOLLOW), never over a file
// (O_EXCL), with the usual modes. Returns 0 or the errno.
int writeNewFile(int folder, const QByteArray& name, const QByteArray& bytes, mode_t mode = 0666) {
    const int fd = ::openat(folder, name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return errno;
    qsizetype done = 0;
    int error = 0;
    while (done < bytes.size() && error == 0) {
        const ssize_t wrote =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote < 0 && errno != EINTR)
            error = errno;
        else if (wrote > 0)
            done += wrote;
    }
    // A close failure becomes the result only when no write failed first.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // O_EXCL made this file, so the name removed here is the partial file just written.
    if (error != 0)
        ::unlinkat(folder, name.constData(), 0);
    return error;
}

// A file of the book (a page, a coloured page, a journal), read whole when
// it is a plain file of at most cap bytes.
std::optional<QByteArray> readRegularFile(int folder, const QByteArray& name, qint64 cap) {
    // O_NONBLOCK keeps the open from waiting on a pipe, which fstat then rejects; O_NOFOLLOW makes
    // a link fail to open.
    const int fd =
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat status {};
    // A file larger than cap is refused before any read; for example, with a 64 KiB cap, a
    // 70000-byte journal gives nothing.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > cap)
        return std::nullopt;
    QByteArray bytes;
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        // Checked again while reading, because the file may grow after fstat.
        if (bytes.size() + got > cap)
            return std::nullopt;
        bytes.append(chunk, got);
    }
}

// Opens "." to get a second descriptor, since closedir closes the one fdopendir takes while the
// caller's stays open. A failure gives the same empty list as an empty folder, and the order is
// readdir's.
QList<QByteArray> entries(int folder) {
    QList<QByteArray> names;
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

// Removes a folder of the importer's own and everything in it; links are
// removed as links, never followed.
void removeTree(int parent, const QByteArray& name) {
    // When NAME is a link or not a folder this open fails, and the final unlinkat with
    // AT_REMOVEDIR removes only a folder, so a link there stays. Errors are ignored throughout.
    const int fd =
        ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        for (const QByteArray& entry : entries(fd)) {
            struct stat status {};
            if (::fstatat(fd, entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISDIR(status.st_mode))
                removeTree(fd, entry);
            else
                ::unlinkat(fd, entry.constData(), 0);
        }
        ::close(fd);
    }
    ::unlinkat(parent, name.constData(), AT_REMOVEDIR);
}

// The device and inode of the entry itself (never a link's target); it tells whether the entry at
// a name is still the one a journal recorded.
std::optional<std::pair<dev_t, ino_t>> identity(int folder, const QByteArray& name) {
    struct stat status {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return std::pair{status.st_dev, status.st_ino};
}

// For example, device 2049 and inode 131077 give "2049 131077"; a missing entry gives "none".
QByteArray identityText(const std::optional<std::pair<dev_t, ino_t>>& id) {
    return id ? QByteArray::number(quint64(id->first)) + ' ' +
                    QByteArray::number(quint64(id->second))
              : QByteArray("none");
}

// Copies the entries of one folder into another: files linked (or copied),
// links recreated, folders copied the same way. Returns 0 or the errno,
// with the entry that failed in what.
int copyEntries(int from, int to, QByteArray* what) {
    // what is set before each entry is handled, so on failure it names that entry.
    for (const QByteArray& entry : entries(from)) {
        *what = entry;
        struct stat status {};
        if (::fstatat(from, entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return errno;
        if (S_ISREG(status.st_mode)) {
            // A hard link shares the page's data instead of copying it; across disks it fails and
            // the copy below is made.
            if (::linkat(from, entry.constData(), to, entry.constData(), 0) == 0)
                continue;
            // A name already there, a full disk or a used-up quota would stop a copy too, so these
            // are returned at once.
            if (errno == EEXIST || errno == ENOSPC || errno == EDQUOT)
                return errno;
            // A file over MaxPictureFileBytes or one that cannot be read is reported as EIO; the
            // copy keeps only the permission bits.
            const auto bytes = readRegularFile(from, entry, MaxPictureFileBytes);
            if (!bytes)
                return EIO;
            if (const int error = writeNewFile(to, entry, *bytes, status.st_mode & 0777))
                return error;
        } else if (S_ISLNK(status.st_mode)) {
            QByteArray target(static_cast<qsizetype>(PATH_MAX), '\0');
            const ssize_t length =
                ::readlinkat(from, entry.constData(), target.data(), size_t(target.size()));
            if (length < 0)
                return errno;
            // readlinkat does not end the target with a NUL, so the buffer is cut to the length it
            // returned.
            target.truncate(length);
            if (::symlinkat(target.constData(), to, entry.constData()) != 0)
                return errno;
        } else if (S_ISDIR(status.st_mode)) {
            if (::mkdirat(to, entry.constData(), 0777) != 0)
                return errno;
            const int inner =
                ::openat(from, entry.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            const int copy =
                ::openat(to, entry.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // A folder that cannot be opened on either side is reported as EIO; both descriptors
            // are closed before any error is returned.
            const int error = inner < 0 || copy < 0 ? EIO : copyEntries(inner, copy, what);
            if (inner >= 0)
                ::close(inner);
            if (copy >= 0)
                ::close(copy);
            if (error != 0)
                return error;
        } else {
            return ENOTSUP; // a pipe, socket or device has no place in a drawing
        }
    }
    return 0;
}

} // namespace

// The errors a parent can act on get plain words; the others get the system's text in the local
// encoding.
QString writeFailure(int error) {
    if (error == ENOSPC)
        return QStringLiteral("the disk is full");
    if (error == EDQUOT)
        return QStringLiteral("the disk quota is used up");
    if (error == EROFS)
        return QStringLiteral("the disk is read-only");
    if (error == EACCES || error == EPERM)
        return QStringLiteral("this account may not write there");
    return QString::fromLocal8Bit(std::strerror(error));
}

// The moved-from object keeps -1, so its destructor closes nothing.
Folder::Folder(Folder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Folder& Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Folder::~Folder() {
    if (fd_ >= 0)
        ::close(fd_);
}

// open follows a link to a folder; a failure leaves fd -1, a closed Folder.
Folder Folder::openPath(const QByteArray& path) {
    return Folder(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Through Linux's /proc, this path leads to the open folder itself, even after it was renamed, for
// as long as this object is open.
QString Folder::path() const {
    return QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

// Reading the /proc link gives the folder's current real path; empty when this object is closed or
// readlink fails.
QByteArray Folder::realPath() const {
    QByteArray target(static_cast<qsizetype>(PATH_MAX), '\0');
    const QByteArray link = QFile::encodeName(path());
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length <= 0)
        return {};
    target.truncate(length);
    return target;
}

bool Folder::liesInside(const Folder& folder) const {
    const QByteArray inner = realPath();
    QByteArray outer = folder.realPath();
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    if (inner == outer)
        return true;
    // The added slash keeps "/media/book2" from counting as inside "/media/book".
    if (!outer.endsWith('/'))
        outer += '/';
    return inner.startsWith(outer);
}

Folder Folder::open(const QByteArray& name) const {
    if (name.isEmpty())
        return {};
    return Folder(::openat(fd_, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// An empty name always counts as absent; a dangling link counts as present.
bool Folder::has(const QByteArray& name) const {
    struct stat status {};
    return !name.isEmpty() && ::fstatat(fd_, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool sameNameIgnoringCase(const QByteArray& a, const QByteArray& b) {
    if (a == b)
        return true;
    // Bytes that are not valid UTF-8 do not survive the round trip, so such names match only byte
    // for byte.
    const QString wideA = QString::fromUtf8(a), wideB = QString::fromUtf8(b);
    return wideA.toUtf8() == a && wideB.toUtf8() == b &&
           QString::compare(wideA, wideB, Qt::CaseInsensitive) == 0;
}

// An exact spelling wins; among the matches that differ only in case, the one fileNameLess orders
// first is taken, so the result does not depend on readdir's order.
QByteArray Folder::find(const QByteArray& name) const {
    if (has(name))
        return name;
    QByteArray best;
    for (const QByteArray& entry : entries(fd_))
        if (sameNameIgnoringCase(entry, name) &&
            (best.isEmpty() || fileNameLess(QFile::decodeName(entry), QFile::decodeName(best))))
            best = entry;
    return best;
}

QList<QByteArray> Folder::files() const {
    QList<QByteArray> names;
    for (const QByteArray& entry : entries(fd_)) {
        struct stat status {};
        // fstatat with no flags follows links, so a link to a plain file is listed, while a
        // dangling link or a folder is not.
        if (!entry.startsWith('.') && ::fstatat(fd_, entry.constData(), &status, 0) == 0 &&
            S_ISREG(status.st_mode))
            names.append(entry);
    }
    std::sort(names.begin(), names.end(), [](const QByteArray& a, const QByteArray& b) {
        return fileNameLess(QFile::decodeName(a), QFile::decodeName(b));
    });
    return names;
}

// book is a borrowed descriptor: the book's Folder must stay open while this object lives, because
// the destructor removes the staging folder through it.
Staging::Staging(int book, QByteArray name, Folder folder, Folder pages)
    : book_(book), name_(std::move(name)), folder_(std::move(folder)), pages_(std::move(pages)) {}

// The moved-from object loses its name, so its destructor removes nothing.
Staging::Staging(Staging&& other) noexcept
    : book_(other.book_), name_(std::exchange(other.name_, {})), folder_(std::move(other.folder_)),
      pages_(std::move(other.pages_)) {}

// Removes the whole staging tree; after an append it also holds the old drawing folder, which goes
// with it.
Staging::~Staging() {
    if (!name_.isEmpty())
        removeTree(book_, name_);
}

std::optional<Staging> Staging::create(const Folder& book, QString* error) {
    QByteArray name;
    int made = -1;
    // Up to 16 random names (ten base-36 characters) are tried; only EEXIST leads to another try.
    for (int attempt = 0; attempt < 16 && made != 0; ++attempt) {
        name = StagingPrefix +
               QByteArray::number(QRandomGenerator::global()->generate64(), 36).left(10);
        made = ::mkdirat(book.fd(), name.constData(), 0700);
        if (made != 0 && errno != EEXIST)
            break;
    }
    if (made != 0) {
        *error = QStringLiteral("cannot write in the book (%1)").arg(writeFailure(errno));
        return std::nullopt;
    }
    // flock lasts as long as folder_'s descriptor, so the lock goes with this object or with the
    // process.
    Folder folder = book.open(name);
    // Held while the import runs: the next import leaves a live one alone.
    if (!folder.isOpen() || ::flock(folder.fd(), LOCK_EX | LOCK_NB) != 0 ||
        ::mkdirat(folder.fd(), PagesName.constData(), 0777) != 0) {
        *error = QStringLiteral("cannot write in the book (%1)").arg(writeFailure(errno));
        // A staging folder that could not be locked or filled is not left behind.
        removeTree(book.fd(), name);
        return std::nullopt;
    }
    Folder pages = folder.open(PagesName);
    return Staging(book.fd(), name, std::move(folder), std::move(pages));
}

std::optional<QString> Staging::writePage(const QByteArray& name, const QByteArray& bytes) {
    // EEXIST here means the staged folder already holds that name, for example one of the entries
    // copyDrawing linked from the old folder.
    if (const int error = writeNewFile(pages_.fd(), name, bytes))
        return error == EEXIST ? QStringLiteral("%1 is already in the drawing's folder (a page "
                                                "after a gap, or a link)")
                                     .arg(QFile::decodeName(name))
                               : writeFailure(error);
    return std::nullopt;
}

std::optional<QString> Staging::writeLogo(const QByteArray& bytes) {
    if (const int error = writeNewFile(folder_.fd(), LogoName, bytes))
        return writeFailure(error);
    return std::nullopt;
}

std::optional<QString> Staging::copyDrawing(const Folder& drawing) {
    QByteArray what;
    const int error = copyEntries(drawing.fd(), pages_.fd(), &what);
    if (error == ENOTSUP)
        return QStringLiteral("the drawing's folder holds \"%1\", which is neither a file nor a "
                              "folder; move it out and try again")
            .arg(QFile::decodeName(what));
    if (error != 0)
        return QStringLiteral("cannot copy \"%1\" of the drawing (%2)")
            .arg(QFile::decodeName(what), writeFailure(error));
    return std::nullopt;
}

std::optional<QString> Staging::writeJournal(const QByteArray& text) {
    // The journal is written whole under another name and renamed over the old one, so a reader
    // sees one complete journal or the other; a stale draft is removed first because writeNewFile
    // never overwrites.
    const QByteArray draft = JournalName + ".new";
    ::unlinkat(folder_.fd(), draft.constData(), 0);
    int error = writeNewFile(folder_.fd(), draft, text);
    if (error == 0 &&
        ::renameat(folder_.fd(), draft.constData(), folder_.fd(), JournalName.constData()) != 0)
        error = errno;
    if (error != 0)
        return writeFailure(error);
    return std::nullopt;
}

std::optional<QString> Staging::commitNew(const Folder& drawings, const QByteArray& folderName,
                                          const Folder& logos, const QByteArray& logoName,
                                          const StepHook& step) {
    // The journal is written before any move, with the identity of the staged folder that is about
    // to leave.
    if (auto failed = writeJournal("new\n" + folderName + '\n' +
                                   identityText(identity(folder_.fd(), PagesName)) + '\n'))
        return failed;
    step("moving the drawing in");
    if (const int error = renameNoReplace(folder_.fd(), PagesName, drawings.fd(), folderName))
        return QStringLiteral("cannot move the drawing into the book (%1)")
            .arg(error == EEXIST ? QStringLiteral("a folder of that name appeared")
                                 : writeFailure(error));
    step("moving the logo in");
    // The book lists the drawing only from this rename on.
    if (const int error = renameNoReplace(folder_.fd(), LogoName, logos.fd(), logoName)) {
        ::renameat(drawings.fd(), folderName.constData(), folder_.fd(), PagesName.constData());
        return QStringLiteral("cannot move the logo into the book (%1)")
            .arg(error == EEXIST ? QStringLiteral("something of that name is there")
                                 : writeFailure(error));
    }
    return std::nullopt;
}

std::optional<QString> Staging::exchange(const Folder& drawings, const QByteArray& folderName,
                                         const StepHook& step) {
    step("exchanging the drawing's folder");
    // One rename swaps the two folders; afterwards "pages" in staging holds the old folder, and a
    // second call swaps them back.
    if (renameWithFlags(folder_.fd(), PagesName, drawings.fd(), folderName, RENAME_EXCHANGE) == 0)
        return std::nullopt;
    if (!flagsUnsupported(errno))
        return QStringLiteral("cannot move the pages into the book (%1)").arg(writeFailure(errno));
    // A disk that cannot exchange: the old folder is set aside and the new
    // moved in; the journal lets the next import put the old one back.
    if (auto failed = writeJournal("aside\n" + folderName + '\n' +
                                   identityText(identity(drawings.fd(), folderName)) + '\n'))
        return failed;
    if (::renameat(drawings.fd(), folderName.constData(), folder_.fd(), AsideName.constData()) != 0)
        return QStringLiteral("cannot move the pages into the book (%1)").arg(writeFailure(errno));
    step("moving the new folder in");
    if (const int error = renameNoReplace(folder_.fd(), PagesName, drawings.fd(), folderName)) {
        ::renameat(folder_.fd(), AsideName.constData(), drawings.fd(), folderName.constData());
        return QStringLiteral("cannot move the pages into the book (%1)").arg(writeFailure(error));
    }
    ::renameat(folder_.fd(), AsideName.constData(), folder_.fd(), PagesName.constData());
    return std::nullopt;
}

std::optional<QString> Staging::commitAppend(const Folder& drawings, const QByteArray& folderName,
                                             const Folder& logos, const QByteArray& logoName,
                                             const StepHook& step) {
    if (auto failed = exchange(drawings, folderName, step))
        return failed;
    // An empty logoName means the drawing had a logo already.
    if (logoName.isEmpty())
        return std::nullopt;
    // A folder that had no logo gets one last; if it cannot, the old
    // folder goes back.
    step("moving the logo in");
    if (const int error = renameNoReplace(folder_.fd(), LogoName, logos.fd(), logoName)) {
        // A second swap puts the old folder back; its steps are not reported and its result is
        // ignored.
        exchange(drawings, folderName, [](const char*) {});
        return QStringLiteral("cannot move the logo into the book (%1)")
            .arg(error == EEXIST ? QStringLiteral("something of that name is there")
                                 : writeFailure(error));
    }
    return std::nullopt;
}

void cleanLeftovers(const Folder& book, const Folder& drawings) {
    // Only real folders with the staging prefix are handled; links with that name are skipped.
    for (const QByteArray& name : entries(book.fd())) {
        if (!name.startsWith(StagingPrefix))
            continue;
        struct stat status {};
        if (::fstatat(book.fd(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(status.st_mode))
            continue;
        const int fd =
            ::openat(book.fd(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        const auto closeFolder = qScopeGuard([fd] { ::close(fd); });
        // A live import holds this lock, so its staging folder is skipped.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            continue; // an import still running
        // A journal "kind\nname\nid\n" splits into four parts; a missing, unreadable or short
        // journal undoes nothing, and the folder is just removed.
        const QList<QByteArray> journal =
            readRegularFile(fd, JournalName, 64 * 1024).value_or(QByteArray()).split('\n');
        if (journal.size() >= 3 && drawings.isOpen()) {
            const QByteArray& kind = journal[0];
            const QByteArray& folderName = journal[1];
            struct stat entry {};
            const auto present = [&](int folder, const QByteArray& what) {
                return ::fstatat(folder, what.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
            };
            // Moved in without its logo: the drawing goes out again.
            if (kind == "new" && identityText(identity(drawings.fd(), folderName)) == journal[2] &&
                !present(fd, PagesName) && present(fd, LogoName))
                ::renameat(drawings.fd(), folderName.constData(), fd, PagesName.constData());
            // Set aside and not replaced: the old folder comes back.
            if (kind == "aside" && identityText(identity(fd, AsideName)) == journal[2] &&
                !present(drawings.fd(), folderName))
                ::renameat(fd, AsideName.constData(), drawings.fd(), folderName.constData());
        }
        // Every unlocked staging folder is removed, whether or not anything was put back.
        removeTree(book.fd(), name);
    }
}

} // namespace binimus::add_drawing
