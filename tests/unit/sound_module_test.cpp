/*
 * Tests loading the sound module, a shared library expected in a given folder. The module as built
 * beside the program must load and give a backend that accepts cues. Anything else in its place,
 * and any truncated copy, must give a null factory with a reason in whyNot. Bad candidates are
 * made by copying the maths library, linking to it, or patching one field of the built module's
 * ELF header. Each case removes the previous file first, so all cases share one temporary folder.
 */
#include "fixture_book.h"
#include "shared_object_check.h"
#include "sound_module.h"

#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <elf.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace binimus {
namespace {

// The file of a small shared library that every test program has loaded:
// the maths library.
QString mathsLibraryFile() {
    // Asks the dynamic linker for the address of cos, then which loaded file holds that address;
    // any failed step gives an empty path.
    Dl_info info = {};
    void* cosine = ::dlsym(RTLD_DEFAULT, "cos");
    if (!cosine || ::dladdr(cosine, &info) == 0 || !info.dli_fname)
        return {};
    return QFile::decodeName(info.dli_fname);
}

// The module as built, beside the program.
QByteArray builtModule() {
    // Reads the whole built module into memory, or gives an empty array if it cannot be opened.
    QFile file(QStringLiteral(BINIMUS_PROGRAM_DIR "/") + QString::fromLatin1(SoundModuleFileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The built module with bytes changed at an offset.
QByteArray patchedModule(qsizetype at, QByteArray bytes) {
    QByteArray module = builtModule();
    // Overwrites bytes.size() bytes in place at the offset, so the file keeps its length and only
    // the chosen header field changes.
    module.replace(at, bytes.size(), bytes);
    return module;
}

// The module built beside the program gives a backend that takes cues.
TEST(SoundModule, TheModuleBesideTheProgramPlaysCues) {
    QString whyNot;
    // The folder is passed as encoded bytes; a null factory comes with its reason in whyNot.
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
    // No expectations follow: playing twice and stopping twice must simply return without failing.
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
    // Each case builds its candidate with place, loads from folder, and expects reason as a
    // substring of whyNot.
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
        {"a link to a library outside the program's folder (its constructor must not run)",
         [&] {
             ASSERT_EQ(::symlink(QFile::encodeName(mathsLibraryFile()).constData(),
                                 QFile::encodeName(module).constData()),
                       0);
         },
         path, "outside the program's folder"},
        {"the module built for another processor",
         [&] {
             // Picks whichever of AArch64 and x86-64 this machine is not, so the patched header
             // names a foreign processor on either.
             const std::uint16_t other =
                 thisMachine().machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
             // The field is written in native byte order, which matches the module's own order
             // because the module was built for this machine.
             writeFile(module, patchedModule(offsetof(Elf64_Ehdr, e_machine),
                                             QByteArray(reinterpret_cast<const char*>(&other),
                                                        sizeof other)));
         },
         path, "another processor"},
        {"the module marked 32-bit",
         [&] { writeFile(module, patchedModule(EI_CLASS, QByteArray(1, ELFCLASS32))); }, path,
         "a 32-bit library"},
        {"a program, not a library",
         [&] {
             const std::uint16_t executable = ET_EXEC;
             writeFile(module, patchedModule(offsetof(Elf64_Ehdr, e_type),
                                             QByteArray(reinterpret_cast<const char*>(&executable),
                                                        sizeof executable)));
         },
         path, "not a shared library"},
        {"a module that calls a function no library has",
         [&] { ASSERT_TRUE(QFile::copy(QStringLiteral(BINIMUS_UNRESOLVED_SOUND_MODULE), module)); },
         path, "undefined symbol"},
    };
    for (const auto& c : cases) {
        // Removing first clears the previous case's file, pipe or link, so each case starts from
        // an empty place.
        QFile::remove(module);
        c.place();
        QString whyNot;
        EXPECT_EQ(loadSoundModule(c.folder, whyNot), nullptr) << c.name;
        EXPECT_TRUE(whyNot.contains(QLatin1String(c.reason)))
            << c.name << ": " << whyNot.toStdString();
    }
}

// A module cut short, as a copy interrupted by a full disk leaves it, is
// refused before it is mapped: at every 1 KB step, none loads and none
// brings the program down.
TEST(SoundModule, AModuleCutShortAtAnyPointIsRefused) {
    const QByteArray whole = builtModule();
    ASSERT_GT(whole.size(), 4096);
    QTemporaryDir folder;
    const QString module = folder.filePath(QString::fromLatin1(SoundModuleFileName));
    const QByteArray path = QFile::encodeName(folder.path());
    // Sizes step by 1024 from 0 and stop before the full length, so every copy written here is
    // short, the empty one included.
    for (qsizetype size = 0; size < whole.size(); size += 1024) {
        writeFile(module, whole.left(size));
        QString whyNot;
        EXPECT_EQ(loadSoundModule(path, whyNot), nullptr) << size << " bytes";
        // A short copy may be refused as cut short or, when too few bytes remain to recognise the
        // ELF mark, as not an ELF file.
        const bool toldWhy = whyNot.contains(QLatin1String("cut short")) ||
                             whyNot.contains(QLatin1String("not an ELF file"));
        EXPECT_TRUE(toldWhy) << size << " bytes: " << whyNot.toStdString();
    }
    // The whole file, copied, still loads.
    writeFile(module, whole);
    QString whyNot;
    EXPECT_NE(loadSoundModule(path, whyNot), nullptr) << whyNot.toStdString();
}

} // namespace
} // namespace binimus
