#include "sound_module.h"

#include "file_system.h"
#include "shared_object_check.h"

#include <QFile>
#include <QScopeGuard>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace binimus {

namespace {

// Far above the module's size; a larger file is not the module.
constexpr off_t MaxModuleBytes = 256 * 1024 * 1024;

QString systemReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The real path of path, every link followed; empty when it cannot be told.
QByteArray realPath(const QByteArray& path) {
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved)
        return {};
    QByteArray real(resolved);
    std::free(resolved);
    return real;
}

// The whole file at path, when it is a regular file; else empty with the
// reason. A pipe or a device named as the module never holds the program.
std::optional<QByteArray> readModule(const QByteArray& path, QString& whyNot) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        whyNot = systemReason();
        return std::nullopt;
    }
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        whyNot = QStringLiteral("not a file");
        return std::nullopt;
    }
    if (status.st_size > MaxModuleBytes) {
        whyNot = QStringLiteral("too large to be the sound module");
        return std::nullopt;
    }
    QByteArray bytes(static_cast<qsizetype>(status.st_size), Qt::Uninitialized);
    qsizetype have = 0;
    while (have < bytes.size()) {
        const ssize_t got =
            ::read(fd, bytes.data() + have, static_cast<size_t>(bytes.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            whyNot = systemReason();
            return std::nullopt;
        }
        if (got == 0)
            break;
        have += got;
    }
    bytes.truncate(have);
    return bytes;
}

} // namespace

SoundBackendFactory loadSoundModule(const QByteArray& folder, QString& whyNot) {
    if (!folder.startsWith('/')) {
        whyNot = QStringLiteral("the program's folder is not known");
        return nullptr;
    }
    const QByteArray path = folder + '/' + SoundModuleFileName;
    const auto refuse = [&](const QString& reason) {
        whyNot = QFile::decodeName(path) + QStringLiteral(": ") + reason;
        return nullptr;
    };
    // The module is the program's own: a link at its name may lead to
    // another file of the program folder, never out of it, where a library
    // that is not ours would run its constructors on dlopen.
    const QByteArray real = realPath(path);
    if (real.isEmpty())
        return refuse(systemReason());
    const QByteArray realFolder = realPath(folder);
    const QByteArray inside = realFolder.endsWith('/') ? realFolder : realFolder + '/';
    if (realFolder.isEmpty() || !real.startsWith(inside))
        return refuse(QStringLiteral("a link to %1, outside the program's folder")
                          .arg(QFile::decodeName(real)));
    // Checked before dlopen, which would map a truncated file and fault on
    // it, and would call a library of another processor missing. The
    // launcher replaces the module by a rename, so the file at the name is
    // the one checked here.
    const std::optional<QByteArray> bytes = readModule(real, whyNot);
    if (!bytes)
        return refuse(whyNot);
    if (const auto refusal = sharedObjectRefusal(*bytes, thisMachine()))
        return refuse(*refusal);
    // A name with a slash is opened as it is, never searched for. The module
    // is never closed: its backends live until the process ends.
    void* module = ::dlopen(real.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        whyNot = QString::fromLocal8Bit(::dlerror());
        return nullptr;
    }
    void* entry = ::dlsym(module, SoundBackendFactoryName);
    if (!entry) {
        ::dlclose(module);
        return refuse(QStringLiteral("not this program's sound module"));
    }
    return reinterpret_cast<SoundBackendFactory>(entry);
}

std::unique_ptr<SoundBackend> makeSoundBackend() {
    static const SoundBackendFactory make = [] {
        QString whyNot;
        const SoundBackendFactory found = loadSoundModule(programFolderBytes(), whyNot);
        if (!found)
            std::fprintf(stderr, "binimus: no sound: %s\n", qUtf8Printable(whyNot));
        return found;
    }();
    return std::unique_ptr<SoundBackend>(make ? make() : nullptr);
}

} // namespace binimus
