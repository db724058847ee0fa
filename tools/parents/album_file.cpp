#include "album_file.h"

#include "file_system.h"
#include "platform_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Why the album is written this way. A new file is created under its own
// name with O_EXCL, so nothing that appears there meanwhile is replaced. An
// existing regular file is written in place, through a descriptor opened
// without following a link and checked to be that same regular file: the
// check and the write are on one file, and the parent's mode, owner, hard
// links and ACLs stay. A temporary file renamed over the name would give a
// new file none of those, and between its check and its rename the name
// could become a device or a link, which the rename would then replace. The
// price is that a write that fails half way leaves a damaged album instead
// of the old one: the PDF is made whole in memory first, and its room is
// reserved before the old content is touched, so only a failing disk does
// that.
namespace binimus::parents {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("Album", text);
}

[[noreturn]] void refuse(const QString& path, const QString& why) {
    throw PlatformError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why));
}

// What a name that is not a regular file holds, for the refusal.
QString whatIsThere(mode_t mode) {
    if (S_ISLNK(mode))
        return tr("it is a link; the album is written only to a plain file (name the file the "
                  "link leads to, or another name)");
    if (S_ISDIR(mode))
        return tr("it is a folder; name a file inside it, such as album.pdf");
    if (S_ISFIFO(mode))
        return tr("it is a pipe; the album is written only to a plain file (\"-\" writes it to "
                  "standard output)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return tr("it is a device; the album is written only to a plain file");
    return tr("it is not a plain file; the album is written only to a plain file");
}

void writeAll(int fd, const QByteArray& bytes) {
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw PlatformError(systemReason(n < 0 ? errno : ENOSPC));
        written += n;
    }
}

// Room for size bytes, so a full disk is known before anything is written.
// A file system that cannot reserve (it does not say) is written anyway.
void reserve(int fd, qsizetype size) {
    if (size > 0 && ::fallocate(fd, 0, 0, size) != 0 && (errno == ENOSPC || errno == EDQUOT))
        throw PlatformError(systemReason(errno));
}

void writeNewFile(const QString& path, const QByteArray& native, const QByteArray& pdf) {
    const int fd =
        ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        refuse(path, systemReason(errno));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    try {
        reserve(fd, pdf.size());
        writeAll(fd, pdf);
        if (::fsync(fd) != 0)
            throw PlatformError(systemReason(errno));
    } catch (const PlatformError& error) {
        ::unlink(native.constData()); // it was made here a moment ago
        refuse(path, error.description());
    }
}

void writeInPlace(const QString& path, const QByteArray& native, const struct stat& named,
                  const QByteArray& pdf) {
    const int fd =
        ::open(native.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        refuse(path, errno == ELOOP ? whatIsThere(S_IFLNK) : systemReason(errno));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0)
        refuse(path, systemReason(errno));
    if (!S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        refuse(path, whatIsThere(opened.st_mode));
    try {
        reserve(fd, pdf.size());
        writeAll(fd, pdf);
        // Cut only once the new album is there: the file is never empty.
        if (::ftruncate(fd, pdf.size()) != 0 || ::fsync(fd) != 0)
            throw PlatformError(systemReason(errno));
    } catch (const PlatformError& error) {
        refuse(path, error.description());
    }
}

} // namespace

void writeAlbumFile(const QString& path, const QByteArray& pdf, const QString& book) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        refuse(path, tr("there is no folder %1").arg(QDir::toNativeSeparators(folder)));
    // The folder's real place decides: a link on the way into the book, or
    // the book's own folder, is inside it.
    if (liesInside(folder, book))
        refuse(path, tr("it lies inside the child's book, whose files the album must not "
                        "replace; save the album somewhere else"));
    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    struct stat named = {};
    if (::lstat(native.constData(), &named) != 0) {
        if (errno != ENOENT)
            refuse(path, systemReason(errno));
        writeNewFile(path, native, pdf);
        return;
    }
    if (!S_ISREG(named.st_mode))
        refuse(path, whatIsThere(named.st_mode));
    writeInPlace(path, native, named, pdf);
}

void writeAlbumTo(int fd, const QByteArray& pdf) {
    writeAll(fd, pdf);
}

} // namespace binimus::parents
