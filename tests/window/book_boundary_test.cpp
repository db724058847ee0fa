#include "animation_control.h"
#include "file_system.h"
#include "open_book.h"
#include "picture_file.h"
#include "widget_access.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

QByteArray raw(const QString& path) {
    return QFile::encodeName(path);
}

bool isLink(const QString& path) {
    struct stat status {};
    return ::lstat(raw(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

int modeOf(const QString& path) {
    struct stat status {};
    return ::lstat(raw(path).constData(), &status) == 0 ? static_cast<int>(status.st_mode & 07777)
                                                        : -1;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        << path.toStdString();
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets the umask for the life of the object.
struct Umask {
    explicit Umask(mode_t mask) : saved(::umask(mask)) {}
    ~Umask() { ::umask(saved); }
    mode_t saved;
};

void paint(Form1& f) {
    f.Picture1.PSet(3, 4, colours::Red);
    f.PageModified = true;
}

// A link at a coloured page's name is replaced by the saved page in the
// page's own folder: nothing outside the book is written, even where the
// link points at nothing yet. The page gets the usual modes.
TEST(BookBoundary, ASaveReplacesALinkAtThePagesNameAndWritesNothingOutside) {
    const Umask mask(022);
    for (const bool dangling : {false, true}) {
        const char* what = dangling ? "dangling link" : "link to a file outside";
        FixtureBook book;
        book.makeStandard();
        book.writeText(QStringLiteral("borra.txt"), "NO\n");
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("doc.txt"));
        if (!dangling)
            writeFile(target, "a parent's letter");
        const QString page = book.file(QStringLiteral("dibujos/casa/1.bmp"));
        ASSERT_TRUE(QFile::link(target, page)) << what;

        OpenBook open(book);
        Form1& f = open.form;
        EXPECT_EQ(f.Picture1.Point(5, 5), colours::White) << what << ": the page shows";
        paint(f);
        f.command4_Click();

        EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files),
                  dangling ? QStringList() : QStringList{QStringLiteral("doc.txt")})
            << what;
        if (!dangling) {
            EXPECT_EQ(contentOf(target), "a parent's letter") << what;
        }
        EXPECT_FALSE(isLink(page)) << what;
        EXPECT_EQ(test::pixelAt(loadPicture(page), 3, 4), 0xFF0000u) << what;
        EXPECT_EQ(modeOf(page), 0644) << what;
        EXPECT_TRUE(f.UnsavedPages.empty()) << what;
    }
}

// A drawing folder that is a link out of the book is shown, but the start-up
// erase, the green box and a save never change anything in it; the colouring
// is kept in memory and the refusal is said on standard error.
TEST(BookBoundary, ADrawingFolderLinkedOutsideIsShownButNeverChanged) {
    FixtureBook book;
    book.makeStandard();
    FixtureBook outside;
    outside.writeGif(QStringLiteral("1.gif"), QSize(60, 50), Qt::yellow);
    outside.writeGif(QStringLiteral("2.gif"), QSize(60, 50), Qt::yellow);
    outside.writeBmp(QStringLiteral("1.bmp"), QSize(60, 50), Qt::blue);
    const QByteArray kept = contentOf(outside.file(QStringLiteral("1.bmp")));
    book.writeGif(QStringLiteral("logos/aaa.gif"), QSize(57, 60), Qt::blue);
    ASSERT_TRUE(QFile::link(outside.path(), book.file(QStringLiteral("dibujos/aaa"))));

    OpenBook open(book); // no erase switch: the start-up erase runs
    Form1& f = open.form;
    EXPECT_EQ(contentOf(outside.file(QStringLiteral("1.bmp"))), kept) << "the erase";
    EXPECT_EQ(f.PageCount, 2);
    EXPECT_EQ(f.Picture1.Point(5, 5), packColour(0, 0, 255)) << "its coloured page shows";

    f.Command1_Click();
    EXPECT_EQ(contentOf(outside.file(QStringLiteral("1.bmp"))), kept) << "the green box";
    EXPECT_EQ(f.Picture1.Point(5, 5), packColour(255, 255, 0));

    paint(f);
    testing::internal::CaptureStderr();
    f.command4_Click();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(contentOf(outside.file(QStringLiteral("1.bmp"))), kept) << "the save";
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files).size(), 3);
    EXPECT_NE(errors.find("outside the book"), std::string::npos) << errors;
    f.command3_click();
    EXPECT_EQ(f.Picture1.Point(3, 4), colours::Red) << "the colouring is kept";
}

// A FIFO (or any other non-regular file) where a content file should be
// never blocks the book: each reader takes only regular files.
TEST(BookBoundary, AFifoWhereAContentFileShouldBeNeverBlocks) {
    const struct {
        const char* name;
        const char* file;
        std::function<void(Form1&)> use;
    } cases[] = {
        {"the bucket's animation", "gifs/pato.gif", [](Form1&) {}},
        {"a zoom tool's animation", "gifs/reduce.gif", [](Form1& f) { f.Image2_Click(4); }},
        {"a page", "dibujos/casa/2.gif", [](Form1& f) { f.command4_Click(); }},
        {"a coloured page", "dibujos/casa/2.bmp", [](Form1& f) { f.command4_Click(); }},
        {"a cue", "sonidos/sonido1.wav", [](Form1& f) { f.command4_Click(); }},
        {"the erase switch", "borra.txt", [](Form1&) {}},
        {"the background tile", "fondo.gif", [](Form1& f) { widgetOf(f.window())->grab(); }},
    };
    for (const auto& c : cases) {
        FixtureBook book;
        book.makeStandard();
        book.makeFolder(QStringLiteral("sonidos"));
        const QString path = book.file(QLatin1String(c.file));
        QFile::remove(path);
        ASSERT_EQ(::mkfifo(raw(path).constData(), 0644), 0) << c.name;
        OpenBook open(book);
        c.use(open.form);
        EXPECT_EQ(open.form.PageNumber >= 1, true) << c.name << ": the book goes on";
    }
    // The animation control itself, as the title letters use it.
    FixtureBook book;
    ASSERT_EQ(::mkfifo(raw(book.file(QStringLiteral("b.gif"))).constData(), 0644), 0);
    QWidget window;
    AnimationControl letter{containerOn(&window)};
    letter.setFile(book.file(QStringLiteral("b.gif")));
    EXPECT_FALSE(letter.hasAnimation());
}

// A damaged cue is never handed to the sound backend: it beeps as a missing one.
TEST(BookBoundary, ADamagedCueBeepsInsteadOfPlaying) {
    const QByteArray whole = test::silentWav();
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"empty", {}},
                 {"header only", whole.left(44)},
                 {"truncated", whole.left(whole.size() / 2)},
                 {"random", QByteArray(4000, '\x5a')}};
    for (const auto& c : cases) {
        FixtureBook book;
        book.makeStandard();
        book.writeText(QStringLiteral("sonidos/sonido1.wav"), c.bytes);
        OpenBook open(book);
        const int beeps = open.form.cues().beeps();
        open.form.command4_Click();
        EXPECT_EQ(open.form.cues().beeps(), beeps + 1) << c.name;
        EXPECT_TRUE(open.form.cues().lastPlayed().isEmpty()) << c.name;
    }
    FixtureBook book;
    book.makeStandard();
    book.writeText(QStringLiteral("sonidos/sonido1.wav"), whole);
    OpenBook open(book);
    open.form.command4_Click();
    EXPECT_EQ(open.form.cues().lastPlayed(), book.file(QStringLiteral("sonidos/sonido1.wav")));
}

// A program folder whose name is not valid UTF-8 (unzipped from a Windows
// archive as "niños" in Latin-1) holds a book like any other, and so does a
// drawing named so.
TEST(BookBoundary, Latin1NamesOfTheProgramFolderAndADrawingWork) {
    namespace fs = std::filesystem;
    FixtureBook book;
    book.makeStandard();
    book.writeText(QStringLiteral("borra.txt"), "NO\n");
    const fs::path fixture(raw(book.path()).toStdString());
    // "año", its logo sorting first, its two pages those of "pez" (120 x 90).
    const std::string ano = "a\xf1o";
    fs::copy_file(fixture / "logos/pez.gif", fixture / "logos" / (ano + ".gif"));
    fs::copy(fixture / "dibujos/pez", fixture / "dibujos" / ano);
    QTemporaryDir parent;
    const fs::path latin1 = fs::path(raw(parent.path()).toStdString()) / "ni\xf1os";
    fs::rename(fixture, latin1);
    struct MoveBack {
        fs::path from, to;
        ~MoveBack() { fs::rename(from, to); }
    } moveBack{latin1, fixture};

    const QString folder = usableFolderPath(QByteArray::fromStdString(latin1.string()));
    ASSERT_FALSE(folder.isEmpty());
    {
        Form1 f(folder, [](const QString&) {});
        f.endProgram = [] {};
        f.Form_Load();
        EXPECT_EQ(f.File1.ListCount(), 3);
        EXPECT_EQ(f.PageCount, 2) << "the drawing named in Latin-1 opens the book";
        EXPECT_EQ(f.Picture1.Image().size(), QSize(120, 90));
        EXPECT_FALSE(f.Command5.Picture().isNull()) << "its logo shows";
        paint(f);
        f.command4_Click();
        EXPECT_TRUE(f.UnsavedPages.empty());
        f.Command5_Click();
        EXPECT_EQ(f.Picture1.Image().size(), QSize(100, 80)); // casa, in the Latin-1 folder
    }
    EXPECT_TRUE(fs::is_regular_file(latin1 / "dibujos" / ano / "1.bmp"));
}

} // namespace
} // namespace binimus
