/*
 * Holds an open folder descriptor and acts on entries by name relative to it with the *at system
 * calls, so a path swapped after opening does not change which folder is touched. Folder owns its
 * descriptor: moves hand it over and leave -1 behind, and destruction closes it. realPath reads
 * the descriptor's /proc/self/fd link, and liesInside compares those real paths. find tries the
 * exact name before a case-insensitive scan whose ties go to the name fileNameLess puts first. New
 * files and moves go through helpers that refuse to replace an existing entry.
 */
#include "book_folder.h"

#include "file_system.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace binimus::book {

namespace {

// Reopening "." gives fdopendir its own descriptor, so closedir never closes the caller's; an
// unreadable folder yields an empty list.
QList<QByteArray> entriesOf(int folder) {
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

} // namespace

bool removeTree(int parent, const QByteArray& name) {
    struct stat status {};
    // A name already gone counts as removed; any other stat failure counts as not removed.
    if (::fstatat(parent, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(status.st_mode))
        return ::unlinkat(parent, name.constData(), 0) == 0;
    const int fd =
        ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        // Failures on children are not checked here; they show up as the folder's own removal
        // failing when it is not empty.
        for (const QByteArray& entry : entriesOf(fd))
            removeTree(fd, entry);
        ::close(fd);
    }
    // When the folder could not be opened, this succeeds only if it was already empty.
    return ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0;
}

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

Folder Folder::openPath(const QByteArray& path) {
    return Folder(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

QString Folder::path() const {
    return QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

QByteArray Folder::realPath() const {
    // readlink adds no terminator, so the buffer is cut to the returned length; a failed read
    // gives an empty path.
    QByteArray target(static_cast<qsizetype>(PATH_MAX), '\0');
    const QByteArray link = QFile::encodeName(path());
    const ssize_t length = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (length <= 0)
        return {};
    target.truncate(length);
    return target;
}

bool Folder::liesInside(const Folder& folder) const {
    return realPathLiesInside(realPath(), folder.realPath());
}

Folder Folder::open(const QByteArray& name) const {
    if (name.isEmpty())
        return {};
    return Folder(::openat(fd_, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool Folder::has(const QByteArray& name) const {
    struct stat status {};
    return !name.isEmpty() && ::fstatat(fd_, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool sameNameIgnoringCase(const QByteArray& a, const QByteArray& b) {
    if (a == b)
        return true;
    // The UTF-8 round trip rejects names that are not valid UTF-8, so those match only byte for
    // byte.
    const QString wideA = QString::fromUtf8(a), wideB = QString::fromUtf8(b);
    return wideA.toUtf8() == a && wideB.toUtf8() == b &&
           QString::compare(wideA, wideB, Qt::CaseInsensitive) == 0;
}

QByteArray Folder::find(const QByteArray& name) const {
    if (has(name))
        return name;
    QByteArray best;
    for (const QByteArray& entry : entries())
        if (sameNameIgnoringCase(entry, name) &&
            (best.isEmpty() || fileNameLess(QFile::decodeName(entry), QFile::decodeName(best))))
            best = entry;
    return best;
}

QList<QByteArray> Folder::entries() const {
    return entriesOf(fd_);
}

QList<QByteArray> Folder::files() const {
    QList<QByteArray> names;
    for (const QByteArray& entry : entries()) {
        struct stat status {};
        // This stat follows links, so a link to a regular file is listed and a dangling link is
        // not.
        if (!entry.startsWith('.') && ::fstatat(fd_, entry.constData(), &status, 0) == 0 &&
            S_ISREG(status.st_mode))
            names.append(entry);
    }
    std::sort(names.begin(), names.end(), [](const QByteArray& a, const QByteArray& b) {
        return fileNameLess(QFile::decodeName(a), QFile::decodeName(b));
    });
    return names;
}

int Folder::writeNew(const QByteArray& name, const QByteArray& bytes) const {
    return writeFileAt(fd_, name, bytes, NameTaken::Refuse);
}

int Folder::moveTo(const QByteArray& name, const Folder& to, const QByteArray& toName) const {
    return renameNoReplace(fd_, name, to.fd(), toName);
}

} // namespace binimus::book
