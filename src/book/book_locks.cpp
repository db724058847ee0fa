#include "book_locks.h"

#include "book_layout.h"
#include "file_system.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>
#include <utility>

namespace binimus::book {

namespace {

// How long the book waits at its start for a clear or remove to finish:
// they take a moment; a book that still cannot lock after this goes on.
constexpr int BookStartWaitMs = 5000;
constexpr int RetryMs = 10;

int openFolder(const QString& path) {
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FolderLock lockPath(const QString& path, bool exclusive, int waitMs) {
    const int fd = openFolder(path);
    FolderLock lock = lockFolder(fd, exclusive, waitMs);
    if (fd >= 0)
        ::close(fd);
    return lock;
}

} // namespace

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), busy_(other.busy_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        busy_ = other.busy_;
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

FolderLock lockFolder(int folderFd, bool exclusive, int waitMs) {
    FolderLock lock;
    if (folderFd < 0)
        return lock;
    // A description of its own: a lock belongs to the open file, not to
    // the folder, so it is never shared with another user of folderFd.
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return lock;
    const int operation = (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    for (int waited = 0;; waited += RetryMs) {
        if (::flock(fd, operation) == 0) {
            lock.fd_ = fd;
            return lock;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            break; // a disk without locks
        if (errno == EWOULDBLOCK && waited >= waitMs) {
            lock.busy_ = true;
            break;
        }
        const timespec pause{0, RetryMs * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    ::close(fd);
    return lock;
}

FolderLock holdBookOpen(const QString& book) {
    return lockPath(book, false, BookStartWaitMs);
}

FolderLock holdBookClosed(const QString& book) {
    return lockPath(book, true, 0);
}

FolderLock holdImports(const QString& book) {
    return lockPath(resolveContentPath(book, layout::DrawingsFolder), true, 0);
}

FolderLock holdImports(int drawingsFolderFd) {
    return lockFolder(drawingsFolderFd, true, 0);
}

} // namespace binimus::book
