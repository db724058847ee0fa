// The book folder is a boundary: the importer writes only inside its real
// path, never through a link, with files every account can read, under
// any bytes a path may hold, and says so when the disk is full.
#include "book_files.h"
#include "test_book.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace binimus;
using namespace binimus::add_drawing;
using namespace binimus::add_drawing::test_book;

namespace {

// Fixture that adds, in the test's folder, an "outside" folder and a sibling of the book whose
// name starts with the book's. Each holds a copy of casa's 1.gif, so a write through a link would
// show as a changed or added file in its snapshot.
class BookBoundary : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        outside = dir.path() + "/outside";
        // Beside the book, its name beginning with the book's: outside too.
        sibling = book + "-old";
        for (const QString& folder : {outside, sibling}) {
            ASSERT_TRUE(QDir().mkpath(folder));
            QFile::copy(drawingFolder("casa") + "1.gif", folder + "/1.gif");
        }
        picture = save(outlinesWithGaps(), "gaps.png");
    }

    // QFile::link makes a symbolic link at `at` pointing to `target`; it returns false when `at`
    // already exists, which the ASSERTs catch.
    bool link(const QString& target, const QString& at) const { return QFile::link(target, at); }

    QString outside;
    QString sibling;
    QString picture;
};

// Uses lstat, so a link reports its own mode rather than its target's. The result is masked to
// permission, setuid, setgid and sticky bits, and is 0 when the path does not exist, which callers
// use as an existence test.
mode_t modeOf(const QByteArray& path) {
    struct stat status {};
    return lstat(path.constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// umask can only be read by setting it, so this sets 022 and at once restores the previous mask.
// With a mask of 022, new folders are expected at 0755 and files at 0644.
mode_t currentUmask() {
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

TEST_F(BookBoundary, NothingIsWrittenThroughALinkThatLeadsOutside) {
    const struct {
        const char* what;
        QString linkAt; // in the book
        QString target; // outside it
        QString name;   // the drawing added to
        bool append;
    } cases[] = {
        {"a drawing folder linked outside", "/dibujos/raiz", outside, "raiz", true},
        {"a drawing folder linked outside, with a logo", "/dibujos/zorro2", outside, "zorro2",
         true},
        {"a page's name linked to a file outside", "/dibujos/casa/3.gif", outside + "/1.gif",
         "casa", true},
        {"a page's name linked to nothing yet", "/dibujos/casa/3.gif", outside + "/nuevo.gif",
         "casa", true},
        {"a drawing folder linked into a sibling of the book", "/dibujos/vieja", sibling, "vieja",
         true},
    };
    // Gives zorro2 a logo, so the "with a logo" case runs with logos/zorro2.gif already present.
    QFile::copy(book + "/logos/casa.gif", book + "/logos/zorro2.gif");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case makes its link and removes it at the end, so no case sees another's link.
        ASSERT_TRUE(link(c.target, book + c.linkAt));
        const auto outsideBefore = snapshot(outside);
        const auto siblingBefore = snapshot(sibling);
        const Outcome outcome = add(c.name, {picture}, c.append);
        EXPECT_EQ(snapshot(outside), outsideBefore) << outcome.lines.join('\n').toStdString();
        EXPECT_EQ(snapshot(sibling), siblingBefore) << outcome.lines.join('\n').toStdString();
        // The link is still the link, whatever was added.
        EXPECT_TRUE(QFileInfo(book + c.linkAt).isSymLink());
        // The target stays the absolute path given, so an importer that replaced or retargeted the
        // link fails here.
        EXPECT_EQ(QFileInfo(book + c.linkAt).symLinkTarget(), c.target);
        QFile::remove(book + c.linkAt);
    }
}

TEST_F(BookBoundary, AFolderOfTheBookLinkedOutsideIsRefused) {
    // "dibujos" itself leads outside the book, or into its sibling.
    ASSERT_TRUE(QDir(book + "/dibujos").removeRecursively());
    for (const QString& target : {outside, sibling}) {
        SCOPED_TRACE(target.toStdString());
        // On the first pass nothing is there after removeRecursively; on the second this removes
        // the first pass's link, not the folder it led to.
        QFile::remove(book + "/dibujos");
        ASSERT_TRUE(link(target, book + "/dibujos"));
        const auto targetBefore = snapshot(target);
        const Outcome outcome = add("fuera", {picture});
        EXPECT_FALSE(outcome.added);
        // Exactly one refusal is expected, and it must name the book folder as lying outside.
        EXPECT_EQ(reasonsOf(outcome.refusals), QList{Reason::BookFolderOutside});
        EXPECT_EQ(snapshot(target), targetBefore);
    }
}

TEST_F(BookBoundary, WrittenFilesHaveTheUsualModes) {
    const mode_t mask = currentUmask();
    ASSERT_TRUE(add("nuevo", {picture, picture}).added);
    // Appending to casa, which holds pages 1 and 2, writes 3.gif.
    ASSERT_TRUE(add("casa", {picture}, true).added);
    const struct {
        QString path;
        mode_t mode;
    } cases[] = {
        {"/dibujos/nuevo", 0777 & ~mask},       {"/dibujos/nuevo/1.gif", 0666 & ~mask},
        {"/dibujos/nuevo/2.gif", 0666 & ~mask}, {"/logos/nuevo.gif", 0666 & ~mask},
        {"/dibujos/casa", 0777 & ~mask},        {"/dibujos/casa/3.gif", 0666 & ~mask},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modeOf(QFile::encodeName(book + c.path)), c.mode)
            << c.path.toStdString() << " " << std::oct << modeOf(QFile::encodeName(book + c.path));
}

// A book unzipped from a Windows archive keeps Latin-1 bytes in its path.
TEST_F(BookBoundary, ABookAndADrawingNamedInLatin1Work) {
    // "\xf1" is not valid UTF-8, so the path is kept as raw bytes in a QByteArray.
    const QByteArray latin1Book = QFile::encodeName(dir.path()) + "/ni\xf1os";
    // ::rename works on the raw bytes, because a QString cannot carry this name.
    ASSERT_EQ(::rename(QFile::encodeName(book).constData(), latin1Book.constData()), 0);
    Request request = this->request("x", {picture, picture});
    request.book = latin1Book;
    request.name = "ni\xf1o";
    const Outcome outcome = addDrawing(request);
    ASSERT_TRUE(outcome.added) << outcome.lines.join('\n').toStdString();
    request.append = true;
    // The first add writes 1.gif and 2.gif; appending one picture writes 3.gif, and the missing
    // 4.gif checked below shows that nothing more was added.
    request.pictures = {QFile::encodeName(picture)};
    ASSERT_TRUE(addDrawing(request).added);
    for (const char* file :
         {"/dibujos/ni\xf1o/1.gif", "/dibujos/ni\xf1o/3.gif", "/logos/ni\xf1o.gif"}) {
        SCOPED_TRACE(file);
        EXPECT_NE(modeOf(latin1Book + file), 0u);
    }
    EXPECT_EQ(modeOf(latin1Book + "/dibujos/ni\xf1o/4.gif"), 0u);
    // Qt cannot name these files to remove them with the test's folder.
    std::filesystem::remove_all(latin1Book.toStdString());
}

TEST_F(BookBoundary, AFullDiskIsNamed) {
    const QString disk = dir.path() + "/disk";
    ASSERT_TRUE(QDir().mkpath(disk));
    // The import runs in a child process with a 60-second limit. SmallDiskVariable tells it to use
    // `disk` as a small disk.
    const ChildRun run = runImport(arguments("lleno", {picture}),
                                   {{SmallDiskVariable, QFile::encodeName(disk)}}, 60);
    // The child reports NoSmallDisk when it cannot set up the small disk, so the case is skipped
    // rather than failed.
    if (run.status == NoSmallDisk)
        GTEST_SKIP() << "no mount namespace for a small disk here";
    EXPECT_EQ(run.status, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("the disk is full")) << run.output.toStdString();
}

} // namespace
