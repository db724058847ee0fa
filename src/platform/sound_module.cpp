#include "sound_module.h"

#include "file_system.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace binimus {

SoundBackendFactory loadSoundModule(const QByteArray& folder, QString& whyNot) {
    if (!folder.startsWith('/')) {
        whyNot = QStringLiteral("the program's folder is not known");
        return nullptr;
    }
    const QByteArray path = folder + '/' + SoundModuleFileName;
    // The program's folder may be the book a user fills: a pipe or a device
    // named as the module would hold the loader.
    struct stat status = {};
    const bool found = ::stat(path.constData(), &status) == 0;
    if (!found || !S_ISREG(status.st_mode)) {
        const QString reason =
            found ? QStringLiteral("not a file") : QString::fromLocal8Bit(std::strerror(errno));
        whyNot = QFile::decodeName(path) + QStringLiteral(": ") + reason;
        return nullptr;
    }
    // A name with a slash is opened as it is, never searched for. The module
    // is never closed: its backends live until the process ends.
    void* module = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        whyNot = QString::fromLocal8Bit(::dlerror());
        return nullptr;
    }
    void* entry = ::dlsym(module, SoundBackendFactoryName);
    if (!entry) {
        whyNot =
            QStringLiteral("%1 is not this program's sound module").arg(QFile::decodeName(path));
        ::dlclose(module);
        return nullptr;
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
