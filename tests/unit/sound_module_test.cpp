#include "fixture_book.h"
#include "sound_module.h"

#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace binimus {
namespace {

// The file of a small shared library that every test program has loaded:
// the maths library.
QString mathsLibraryFile() {
    Dl_info info = {};
    void* cosine = ::dlsym(RTLD_DEFAULT, "cos");
    if (!cosine || ::dladdr(cosine, &info) == 0 || !info.dli_fname)
        return {};
    return QFile::decodeName(info.dli_fname);
}

// The module built beside the program gives a backend that takes cues.
TEST(SoundModule, TheModuleBesideTheProgramPlaysCues) {
    QString whyNot;
    const SoundBackendFactory make =
        loadSoundModule(QByteArrayLiteral(BINIMUS_PROGRAM_DIR), whyNot);
    ASSERT_NE(make, nullptr) << whyNot.toStdString();
    const std::unique_ptr<SoundBackend> sound(make());
    ASSERT_NE(sound, nullptr);

    QTemporaryDir folder;
    const QString cue = folder.filePath(QStringLiteral("cue.wav"));
    QFile file(cue);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::silentWav(800));
    file.close();
    sound->load(cue);
    sound->play(cue);
    sound->play(cue);
    sound->stop();
    sound->stop();
}

// Anything else in the module's place leaves the book silent, with the reason,
// and never holds the program.
TEST(SoundModule, NothingButTheModuleIsLoaded) {
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path());
    const QString module = folder.filePath(QString::fromLatin1(SoundModuleFileName));
    const struct {
        const char* name;
        std::function<void()> place;
        QByteArray folder;
        const char* reason;
    } cases[] = {
        {"no module", [] {}, path, SoundModuleFileName},
        {"a folder given by a relative path", [] {}, QByteArrayLiteral("binimus"), "not known"},
        {"a text file",
         [&] {
             QFile text(module);
             ASSERT_TRUE(text.open(QIODevice::WriteOnly));
             text.write("not a library\n");
         },
         path, SoundModuleFileName},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(module).constData(), 0600), 0); },
         path, "not a file"},
        {"another library (a module from another build has no entry of this name)",
         [&] { ASSERT_TRUE(QFile::copy(mathsLibraryFile(), module)); }, path,
         "not this program's sound module"},
        {"a module that calls a function no library has",
         [&] { ASSERT_TRUE(QFile::copy(QStringLiteral(BINIMUS_UNRESOLVED_SOUND_MODULE), module)); },
         path, "undefined symbol"},
    };
    for (const auto& c : cases) {
        QFile::remove(module);
        c.place();
        QString whyNot;
        EXPECT_EQ(loadSoundModule(c.folder, whyNot), nullptr) << c.name;
        EXPECT_TRUE(whyNot.contains(QLatin1String(c.reason)))
            << c.name << ": " << whyNot.toStdString();
    }
}

} // namespace
} // namespace binimus
