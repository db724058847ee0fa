#include "file_system.h"

#include "platform_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace binimus {

QString lookUpFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.isHidden())
        return {};
    return info.fileName();
}

QString systemReason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EFBIG:
        return QStringLiteral("the file is larger than this system allows");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

namespace {

[[noreturn]] void failWith(int error) {
    throw PlatformError(systemReason(error));
}

// A path to a file or folder that Qt cannot name (its name is not valid
// UTF-8): "/proc/self/fd/N", N a handle kept open on it for the life of the
// process, one per such file. Empty when it cannot be opened.
QString pathThroughHandle(const QByteArray& rawPath) {
    static std::mutex guard;
    static std::map<QByteArray, int> handles;
    const std::lock_guard lock(guard);
    auto found = handles.find(rawPath);
    if (found == handles.end()) {
        const int fd = ::open(rawPath.constData(), O_PATH | O_CLOEXEC);
        if (fd < 0)
            return {};
        found = handles.emplace(rawPath, fd).first;
    }
    return QStringLiteral("/proc/self/fd/%1").arg(found->second);
}

} // namespace

void deleteFile(const QString& path) {
    deleteFileAt(AT_FDCWD, QFile::encodeName(path));
}

void deleteFileAt(int folder, const QByteArray& name) {
    struct stat status {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        failWith(errno);
    if (!S_ISREG(status.st_mode))
        throw PlatformError(QStringLiteral("not a regular file"));
    if (::unlinkat(folder, name.constData(), 0) != 0)
        failWith(errno);
}

namespace {

// A handle on the regular file name in folder, opened without waiting (a
// FIFO's writer, a device's readiness); -1 with the failure set otherwise.
int openRegularAt(int folder, const QByteArray& name, LinkAtName links, FileRead* result) {
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                      (links == LinkAtName::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::openat(folder, name.constData(), flags);
    if (fd < 0) {
        result->failure = FileRead::Failure::CannotOpen;
        result->error = errno;
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        result->failure = FileRead::Failure::NotRegular;
        return -1;
    }
    result->size = status.st_size;
    return fd;
}

} // namespace

FileRead readRegularFile(int folder, const QByteArray& name, qint64 cap, LinkAtName links,
                         qint64 head) {
    FileRead result;
    const int fd = openRegularAt(folder, name, links, &result);
    if (fd < 0)
        return result;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    if (result.size > cap) {
        result.failure = FileRead::Failure::TooLarge;
        return result;
    }
    const qint64 wanted = head >= 0 ? std::min(head, result.size) : result.size;
    result.bytes.resize(static_cast<qsizetype>(wanted));
    qsizetype have = 0;
    while (have < result.bytes.size()) {
        const ssize_t got =
            ::read(fd, result.bytes.data() + have, static_cast<size_t>(result.bytes.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.failure = FileRead::Failure::CannotRead;
            result.error = errno;
            result.bytes.clear();
            return result;
        }
        if (got == 0)
            break; // it shrank while it was read: take what is there
        have += got;
    }
    result.bytes.truncate(have);
    return result;
}

FileRead readFile(const QString& path, qint64 cap) {
    if (!path.startsWith(QLatin1Char(':')))
        return readRegularFile(AT_FDCWD, QFile::encodeName(path), cap);
    FileRead result;
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly))
        result.failure = FileRead::Failure::CannotOpen;
    else if ((result.size = resource.size()) > cap)
        result.failure = FileRead::Failure::TooLarge;
    else
        result.bytes = resource.readAll();
    return result;
}

std::unique_ptr<QFile> openRegularFile(const QString& path) {
    // The program's own pictures, compiled in: never a FIFO or a device.
    if (path.startsWith(QLatin1Char(':'))) {
        auto resource = std::make_unique<QFile>(path);
        if (!resource->open(QIODevice::ReadOnly))
            throw PlatformError(QStringLiteral("File not found"));
        return resource;
    }
    FileRead failure;
    const int fd = openRegularAt(AT_FDCWD, QFile::encodeName(path), LinkAtName::Follow, &failure);
    if (fd < 0)
        throw PlatformError(QStringLiteral("File not found"));
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw PlatformError(QStringLiteral("File not found"));
    }
    return file;
}

int renameNoReplace(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to) {
    if (::renameat2(fromFolder, from.constData(), toFolder, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    struct stat status {};
    if (::fstatat(toFolder, to.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(fromFolder, from.constData(), toFolder, to.constData()) == 0 ? 0 : errno;
}

int writeFileAt(int folder, const QByteArray& name, const QByteArray& bytes, NameTaken taken) {
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary = name + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::openat(folder, temporary.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    const auto abandon = [&](int error) {
        ::unlinkat(folder, temporary.constData(), 0);
        return error;
    };
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return abandon(error);
        }
        written += n;
    }
    // On the disk before it takes the name: a power cut leaves the old file or the new.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return abandon(error);
    }
    if (::close(fd) != 0)
        return abandon(errno);
    if (taken == NameTaken::Refuse) {
        if (const int error = renameNoReplace(folder, temporary, folder, name))
            return abandon(error);
        return 0;
    }
    if (::renameat(folder, temporary.constData(), folder, name.constData()) != 0)
        return abandon(errno);
    return 0;
}

void writeFileAtomically(const QString& path, const QByteArray& bytes) {
    if (const int error = writeFileAt(AT_FDCWD, QFile::encodeName(path), bytes, NameTaken::Replace))
        failWith(error);
}

QString usableFolderPath(const QByteArray& folder) {
    const QString named = QFile::decodeName(folder);
    if (QFile::encodeName(named) == folder)
        return named;
    return pathThroughHandle(folder);
}

QByteArray programFolderBytes() {
    QByteArray executable(4096, '\0');
    const ssize_t length =
        ::readlink("/proc/self/exe", executable.data(), static_cast<size_t>(executable.size()));
    if (length <= 0 || length >= executable.size())
        return {};
    executable.truncate(length);
    const qsizetype slash = executable.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : executable.left(slash);
}

QString programFolderPath() {
    const QByteArray folder = programFolderBytes();
    return folder.isEmpty() ? QString() : usableFolderPath(folder);
}

bool liesInside(const QString& path, const QString& root) {
    return realPathLiesInside(QFile::encodeName(QFileInfo(path).canonicalFilePath()),
                              QFile::encodeName(QFileInfo(root).canonicalFilePath()));
}

bool realPathLiesInside(const QByteArray& real, const QByteArray& realRoot) {
    if (real.isEmpty() || realRoot.isEmpty())
        return false;
    if (real == realRoot)
        return true;
    return real.startsWith(realRoot.endsWith('/') ? realRoot : realRoot + '/');
}

QString readFirstLine(const QString& path) {
    const std::unique_ptr<QFile> file = openRegularFile(path);
    // One read up to the cap: a huge file without a line break costs no more.
    const QByteArray head = file->read(FirstLineLimit);
    if (file->error() != QFileDevice::NoError)
        throw PlatformError(file->errorString());
    qsizetype end = 0;
    while (end < head.size() && head[end] != '\r' && head[end] != '\n')
        ++end;
    return QString::fromLocal8Bit(head.left(end));
}

bool fileNameLess(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

namespace {

QString joined(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// An entry of a folder as the file system names it, and as the program
// shows and compares it.
struct FolderEntry {
    QByteArray raw;
    QString name;
    bool folder = false;
    bool file = false; // a regular file; links are followed
    bool hidden() const { return raw.startsWith('.'); }
    // Qt takes such a name only as a replacement character: it lists it not
    // at all and cannot open it by name.
    bool nameable() const { return QFile::encodeName(name) == raw; }
};

// The entries of folder, read from the file system itself, so that names
// that are not valid UTF-8 (a book unzipped from a Windows archive) are
// there too. A dangling link is no entry.
std::vector<FolderEntry> folderEntries(const QString& folder) {
    std::vector<FolderEntry> entries;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return entries;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status {};
            if (::fstatat(::dirfd(dir), entry->d_name, &status, 0) != 0)
                continue;
            isFolder = S_ISDIR(status.st_mode);
            isFile = S_ISREG(status.st_mode);
        }
        entries.push_back({raw, QFile::decodeName(raw), isFolder, isFile});
    }
    ::closedir(dir);
    return entries;
}

QString entryPath(const QString& folder, const FolderEntry& entry) {
    if (entry.nameable())
        return joined(folder, entry.name);
    return pathThroughHandle(QFile::encodeName(folder) + '/' + entry.raw);
}

// The path of the entry of folder whose name equals name but for letter
// case; the first in the listing order when several do, so the choice never
// depends on the file system's own order. Empty when none does.
QString matchIgnoringCase(const QString& folder, const QString& name, bool foldersOnly) {
    const std::vector<FolderEntry> entries = folderEntries(folder);
    const FolderEntry* best = nullptr;
    for (const FolderEntry& entry : entries) {
        if (entry.hidden() || !(entry.folder || (entry.file && !foldersOnly)))
            continue;
        if (QString::compare(entry.name, name, Qt::CaseInsensitive) == 0 &&
            (!best || fileNameLess(entry.name, best->name)))
            best = &entry;
    }
    return best ? entryPath(folder, *best) : QString();
}

} // namespace

QStringList listFolderFiles(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw PlatformError(QStringLiteral("Path not found"));
    QStringList names;
    for (const FolderEntry& entry : folderEntries(folder)) {
        if (entry.file && !entry.hidden())
            names << entry.name;
    }
    std::sort(names.begin(), names.end(), fileNameLess);
    return names;
}

QString folderEntryPath(const QString& folder, const QString& name) {
    if (name.contains(QChar::ReplacementCharacter)) {
        for (const FolderEntry& entry : folderEntries(folder)) {
            if (!entry.nameable() && entry.name == name)
                return entryPath(folder, entry);
        }
    }
    return joined(folder, name);
}

QString resolveContentPath(const QString& base, const QString& relative) {
    const QString written = base + relative;
    if (QFileInfo::exists(written))
        return written; // the usual case: the names are spelt as the book has them
    const QStringList names = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = base;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString next = joined(path, names[i]);
        if (!QFileInfo::exists(next)) {
            next = matchIgnoringCase(path, names[i], i + 1 < names.size());
            if (next.isEmpty())
                return written;
        }
        path = next;
    }
    if (relative.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace binimus
