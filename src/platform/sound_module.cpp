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
    FileRead file = readRegularFile(AT_FDCWD, path, MaxModuleBytes);
    switch (file.failure) {
    case FileRead::Failure::None:
        return std::move(file.bytes);
    case FileRead::Failure::NotRegular:
        whyNot = QStringLiteral("not a file");
        break;
    case FileRead::Failure::TooLarge:
        whyNot = QStringLiteral("too large to be the sound module");
        break;
    case FileRead::Failure::CannotOpen:
    case FileRead::Failure::CannotRead:
        whyNot = systemReason(file.error);
        break;
    }
    return std::nullopt;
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
        return refuse(systemReason(errno));
    if (!realPathLiesInside(real, realPath(folder)))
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
