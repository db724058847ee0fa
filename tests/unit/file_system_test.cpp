#include "file_list.h"
#include "file_system.h"
#include "fixture_book.h"
#include "picture_file.h"
#include "platform_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace binimus {
namespace {

using test::FixtureBook;

TEST(FirstLine, EndsAtACarriageReturnOrALineFeed) {
    FixtureBook book;
    const struct {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"NO\r\nrest", "NO"},
        {"no\rrest", "no"},
        {"NO", "NO"},
        {"NO\nrest", "NO"},
        {"", ""},
        {"\r\nNO", ""},
        {"\nNO", ""},
        {" NO \r\n", " NO "},
        // A line longer than the cap is cut at it; the file is read no further.
        {QByteArray(FirstLineLimit + 10, 'a') + "\nNO", QString(FirstLineLimit, 'a')},
    };
    for (const auto& c : cases) {
        book.writeText(QStringLiteral("line.txt"), c.bytes);
        EXPECT_EQ(readFirstLine(book.file(QStringLiteral("line.txt"))), c.expected)
            << c.bytes.toStdString();
    }
    EXPECT_THROW(readFirstLine(book.file(QStringLiteral("missing.txt"))), PlatformError);
}

// Deleting names one regular file: a link at the name is refused and stays,
// and so does what it points to.
TEST(DeleteFile, DeletesOnlyARegularFileNeverALinkNorAFolder) {
    FixtureBook book;
    book.writeText(QStringLiteral("page.bmp"), "x");
    book.writeText(QStringLiteral("target.bmp"), "x");
    book.makeFolder(QStringLiteral("folder"));
    ASSERT_TRUE(QFile::link(book.file(QStringLiteral("target.bmp")),
                            book.file(QStringLiteral("link.bmp"))));
    ASSERT_TRUE(QFile::link(book.file(QStringLiteral("nowhere.bmp")),
                            book.file(QStringLiteral("dangling.bmp"))));
    for (const char* refused : {"link.bmp", "dangling.bmp", "folder", "missing.bmp"}) {
        const QString path = book.file(QLatin1String(refused));
        const bool wasThere = QFileInfo(path).exists() || QFileInfo(path).isSymLink();
        EXPECT_THROW(deleteFile(path), PlatformError) << refused;
        EXPECT_EQ(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), wasThere) << refused;
    }
    EXPECT_TRUE(QFile::exists(book.file(QStringLiteral("target.bmp"))));
    deleteFile(book.file(QStringLiteral("page.bmp")));
    EXPECT_FALSE(QFile::exists(book.file(QStringLiteral("page.bmp"))));
}

// A page name may be a link to a device or a FIFO in a copied book: opening
// it is refused at once instead of reading without end or waiting.
TEST(OpenRegularFile, OpensOnlyWhatIsARegularFileOnceLinksAreFollowed) {
    FixtureBook book;
    book.writeText(QStringLiteral("target.gif"), "GIF89a");
    ASSERT_TRUE(QFile::link(book.file(QStringLiteral("target.gif")),
                            book.file(QStringLiteral("link.gif"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), book.file(QStringLiteral("zero.gif"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(book.file(QStringLiteral("fifo.gif"))).constData(), 0600),
              0);
    book.makeFolder(QStringLiteral("folder.gif"));
    EXPECT_EQ(openRegularFile(book.file(QStringLiteral("link.gif")))->readAll(), "GIF89a");
    for (const char* refused : {"zero.gif", "fifo.gif", "folder.gif", "missing.gif"})
        EXPECT_THROW(openRegularFile(book.file(QLatin1String(refused))), PlatformError) << refused;
}

// Every file from a book or a parent is read through one reader: regular
// files only, never waiting on a FIFO, capped, a link at the name refused
// where the caller asks.
TEST(ReadRegularFile, ReadsOnlyARegularFileWithinItsCap) {
    FixtureBook book;
    book.writeText(QStringLiteral("page.gif"), "GIF89a");
    ASSERT_TRUE(
        QFile::link(book.file(QStringLiteral("page.gif")), book.file(QStringLiteral("link.gif"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(book.file(QStringLiteral("fifo.gif"))).constData(), 0600),
              0);
    book.makeFolder(QStringLiteral("folder.gif"));
    using Failure = FileRead::Failure;
    const struct {
        const char* name;
        LinkAtName links;
        qint64 cap;
        qint64 head;
        Failure failure;
        QByteArray bytes;
    } cases[] = {
        {"page.gif", LinkAtName::Refuse, 6, -1, Failure::None, "GIF89a"},
        {"page.gif", LinkAtName::Refuse, 5, -1, Failure::TooLarge, ""},
        {"page.gif", LinkAtName::Refuse, 6, 3, Failure::None, "GIF"},
        {"page.gif", LinkAtName::Refuse, 5, 3, Failure::TooLarge, ""}, // the cap is the file's
        {"link.gif", LinkAtName::Follow, 6, -1, Failure::None, "GIF89a"},
        {"link.gif", LinkAtName::Refuse, 6, -1, Failure::CannotOpen, ""},
        {"fifo.gif", LinkAtName::Follow, 6, -1, Failure::NotRegular, ""},
        {"folder.gif", LinkAtName::Follow, 6, -1, Failure::NotRegular, ""},
        {"missing.gif", LinkAtName::Follow, 6, -1, Failure::CannotOpen, ""},
    };
    const QByteArray folder = QFile::encodeName(book.path());
    for (const auto& c : cases) {
        const FileRead read =
            readRegularFile(AT_FDCWD, folder + '/' + c.name, c.cap, c.links, c.head);
        EXPECT_EQ(read.failure, c.failure) << c.name << " cap " << c.cap;
        EXPECT_EQ(read.bytes, c.bytes) << c.name << " cap " << c.cap;
    }
}

// The one writer: whole or nothing, never through a link, and with
// NameTaken::Refuse never over any entry at the name.
TEST(WriteFileAt, WritesWholeFilesAndNeverThroughALink) {
    FixtureBook book;
    book.writeText(QStringLiteral("outside.txt"), "kept");
    book.writeText(QStringLiteral("old.txt"), "old");
    ASSERT_TRUE(QFile::link(book.file(QStringLiteral("outside.txt")),
                            book.file(QStringLiteral("link.txt"))));
    ASSERT_TRUE(QFile::link(book.file(QStringLiteral("nowhere")),
                            book.file(QStringLiteral("dangling.txt"))));
    const QByteArray folder = QFile::encodeName(book.path());
    const auto bytesOf = [&](const char* name) {
        QFile file(book.file(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    const auto write = [&](const char* name, NameTaken taken) {
        return writeFileAt(AT_FDCWD, folder + '/' + name, "new", taken);
    };
    EXPECT_EQ(write("fresh.txt", NameTaken::Refuse), 0);
    EXPECT_EQ(write("old.txt", NameTaken::Refuse), EEXIST);
    EXPECT_EQ(write("dangling.txt", NameTaken::Refuse), EEXIST);
    EXPECT_EQ(write("link.txt", NameTaken::Refuse), EEXIST);
    EXPECT_EQ(bytesOf("old.txt"), "old");
    EXPECT_TRUE(QFileInfo(book.file(QStringLiteral("dangling.txt"))).isSymLink());
    // Replacing a link replaces the link, not the file it leads to.
    EXPECT_EQ(write("link.txt", NameTaken::Replace), 0);
    EXPECT_FALSE(QFileInfo(book.file(QStringLiteral("link.txt"))).isSymLink());
    EXPECT_EQ(bytesOf("link.txt"), "new");
    EXPECT_EQ(bytesOf("outside.txt"), "kept");
    EXPECT_EQ(bytesOf("fresh.txt"), "new");
    EXPECT_EQ(writeFileAt(AT_FDCWD, folder + "/missing/page.txt", "new", NameTaken::Replace),
              ENOENT);
    // Refused writes leave no part behind.
    EXPECT_EQ(QDir(book.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
              (QStringList{"dangling.txt", "fresh.txt", "link.txt", "old.txt", "outside.txt"}));
}

// Inside means the folder or below it: a sibling whose name begins with the
// folder's ("<book>-old") is outside, and so is a link into it.
TEST(LiesInside, OnlyTheFolderAndWhatIsBelowItOnceLinksAreFollowed) {
    FixtureBook place;
    const QString book = place.file(QStringLiteral("book"));
    place.makeFolder(QStringLiteral("book/dibujos/casa"));
    place.makeFolder(QStringLiteral("book-old/casa"));
    ASSERT_TRUE(QFile::link(place.file(QStringLiteral("book-old/casa")),
                            book + QStringLiteral("/dibujos/vieja")));
    ASSERT_TRUE(QFile::link(book + QStringLiteral("/dibujos/casa"),
                            place.file(QStringLiteral("book-old/enlace"))));
    const std::pair<const char*, bool> cases[] = {
        {"book", true},
        {"book/dibujos/casa", true},
        {"book/dibujos/../dibujos", true},
        {"book-old", false},
        {"book-old/casa", false},
        {"book/dibujos/vieja", false}, // a link out to the sibling
        {"book-old/enlace", true},     // a link into the book
        {"book/missing", false},
    };
    for (const auto& [path, inside] : cases)
        EXPECT_EQ(liesInside(place.file(QLatin1String(path)), book), inside) << path;
    EXPECT_FALSE(liesInside(book, place.file(QStringLiteral("book/dibujos"))));
}

TEST(LookUpFile, AnswersOnlyForAPlainFileUnderExactlyThatName) {
    FixtureBook book;
    book.writeText(QStringLiteral("1.BMP"), "x");
    book.writeText(QStringLiteral(".hidden"), "x");
    book.makeFolder(QStringLiteral("folder"));
    EXPECT_EQ(lookUpFile(book.file(QStringLiteral("1.BMP"))), QStringLiteral("1.BMP"));
    EXPECT_EQ(lookUpFile(book.file(QStringLiteral("1.bmp"))), QString());
    EXPECT_EQ(lookUpFile(book.file(QStringLiteral(".hidden"))), QString());
    EXPECT_EQ(lookUpFile(book.file(QStringLiteral("folder"))), QString());
    EXPECT_EQ(lookUpFile(QString()), QString());
}

// A book made on Windows spells its names in any letter case; the exact
// spelling wins where both exist, and what is not there stays as written.
TEST(ContentPath, FindsFilesAndFoldersWhateverTheirLetterCase) {
    FixtureBook book;
    for (const char* name :
         {"Dibujos/Barco/1.GIF", "Dibujos/Barco/2.Gif", "LOGOS/Barco.GIF", "both/1.gif",
          "both/1.GIF", "twice/A.gif", "twice/a.GIF", "fondo.GIF", ".oculto/x.gif"})
        book.writeText(QLatin1String(name), "x");
    const struct {
        const char* relative;
        const char* found; // relative to the book
    } cases[] = {
        {"/dibujos/barco/1.gif", "Dibujos/Barco/1.GIF"},
        {"/dibujos/barco/2.gif", "Dibujos/Barco/2.Gif"},
        {"/dibujos/barco/", "Dibujos/Barco/"},
        {"/logos", "LOGOS"},
        {"/logos/barco.gif", "LOGOS/Barco.GIF"},
        {"/fondo.gif", "fondo.GIF"},
        {"/both/1.gif", "both/1.gif"}, // the exact name first
        {"/both/1.GIF", "both/1.GIF"},
        {"/twice/a.gif", "twice/A.gif"}, // neither exact: the first in name order
        {"/dibujos/barco/3.gif", "/dibujos/barco/3.gif"},
        {"/nada/1.gif", "/nada/1.gif"},
        {"/.OCULTO/x.gif", "/.OCULTO/x.gif"}, // hidden entries are not searched
    };
    for (const auto& c : cases) {
        const QString found = QLatin1String(c.found);
        const QString expected =
            found.startsWith(QLatin1Char('/')) ? book.path() + found : book.file(found);
        EXPECT_EQ(resolveContentPath(book.path(), QLatin1String(c.relative)), expected)
            << c.relative;
    }
    // The base folder is taken as it is given.
    EXPECT_EQ(
        resolveContentPath(book.file(QStringLiteral("Dibujos/Barco/")), QStringLiteral("1.gif")),
        book.file(QStringLiteral("Dibujos/Barco/1.GIF")));
}

TEST(FileList, ListsPlainFilesInOneStableOrderWithoutHiddenFiles) {
    FixtureBook book;
    for (const char* name : {"b.gif", "A.gif", "a.gif", "C.gif", ".secret.gif", "10.gif", "2.gif"})
        book.writeText(QStringLiteral("logos/") + QLatin1String(name), "x");
    book.makeFolder(QStringLiteral("logos/sub"));
    FileList list;
    list.setPath(book.file(QStringLiteral("logos")));
    QStringList names;
    for (int i = 0; i < list.ListCount(); ++i)
        names << list.List(i);
    EXPECT_EQ(names, QStringList({"10.gif", "2.gif", "A.gif", "a.gif", "b.gif", "C.gif"}));
    EXPECT_THROW(list.List(list.ListCount()), PlatformError);
    EXPECT_THROW(list.List(-1), PlatformError);

    // A folder that does not exist is refused and the list keeps what it had.
    EXPECT_THROW(list.setPath(book.file(QStringLiteral("nowhere"))), PlatformError);
    EXPECT_EQ(list.ListCount(), 6);
    EXPECT_EQ(list.Path(), book.file(QStringLiteral("logos")));
}

TEST(PictureFile, LoadsGifBmpAndIconAndRefusesWhatIsNotAPicture) {
    FixtureBook book;
    book.writeGif(QStringLiteral("p.gif"), QSize(7, 5), Qt::red);
    book.writeBmp(QStringLiteral("p.bmp"), QSize(3, 2), Qt::blue);
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::green);
    ASSERT_TRUE(icon.save(book.file(QStringLiteral("p.ico")), "ICO"));
    book.writeText(QStringLiteral("bad.gif"), "GIF89a not really");
    book.writeText(QStringLiteral("empty.bmp"), "");
    // A picture of another kind under a book name is no book picture.
    ASSERT_TRUE(icon.save(book.file(QStringLiteral("png.gif")), "PNG"));

    EXPECT_EQ(loadPicture(book.file(QStringLiteral("p.gif"))).size(), QSize(7, 5));
    EXPECT_EQ(loadPicture(book.file(QStringLiteral("p.gif"))).pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(loadPicture(book.file(QStringLiteral("p.bmp"))).pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(loadPicture(book.file(QStringLiteral("p.ico"))).size(), QSize(32, 32));
    for (const char* name : {"bad.gif", "empty.bmp", "png.gif", "missing.gif"})
        EXPECT_THROW(loadPicture(book.file(QLatin1String(name))), PlatformError) << name;
}

// Only a whole picture loads: the decoders would give back the part they
// have of a cut file, with the rest black, and reserve whatever a header asks.
TEST(PictureFile, LoadsOnlyAWholePictureOfASaneSize) {
    FixtureBook book;
    QImage noise(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + y * 53) % 256));
    book.writeGif(QStringLiteral("whole.gif"), noise);
    ASSERT_TRUE(noise.save(book.file(QStringLiteral("whole.bmp")), "BMP"));
    ASSERT_TRUE(noise.save(book.file(QStringLiteral("whole.ico")), "ICO"));
    const QByteArray runs("\x04\x01\x00\x00\x02\x00\x02\x01\x00\x00\x00\x01", 12);
    book.writeText(QStringLiteral("runs.bmp"), test::rle8Bmp(4, 2, runs));

    const auto cut = [&](const char* from, const char* to, double keep) {
        QFile in(book.file(QLatin1String(from)));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        book.writeText(QLatin1String(to), bytes.left(static_cast<qsizetype>(
                                              static_cast<double>(bytes.size()) * keep)));
    };
    cut("whole.gif", "half.gif", 0.5);
    cut("whole.bmp", "half.bmp", 0.5);
    cut("whole.bmp", "lastbyte.bmp", 0.999);
    cut("whole.ico", "half.ico", 0.5);
    book.writeText(QStringLiteral("runs-cut.bmp"), test::rle8Bmp(4, 2, runs.left(10)));
    // Runs that leave pixels unset, which would show whatever memory held:
    // a short row, a jump, an end before the last row.
    book.writeText(QStringLiteral("runs-short.bmp"),
                   test::rle8Bmp(4, 2, QByteArray("\x03\x01\x00\x00\x04\x00\x00\x01", 8)));
    book.writeText(QStringLiteral("runs-jump.bmp"),
                   test::rle8Bmp(4, 2, QByteArray("\x04\x01\x00\x02\x00\x01\x00\x01", 8)));
    book.writeText(QStringLiteral("runs-early.bmp"),
                   test::rle8Bmp(4, 2, QByteArray("\x04\x01\x00\x01", 4)));
    // The last row may end with the end-of-picture mark alone.
    book.writeText(QStringLiteral("runs-last.bmp"),
                   test::rle8Bmp(4, 2, QByteArray("\x04\x01\x00\x00\x04\x00\x00\x01", 8)));
    // Headers that ask for 20000 x 20000 pixels, with the little data that
    // the file's structure needs.
    book.writeText(QStringLiteral("huge.gif"), test::manyFramesGif(20000, 1));
    book.writeText(QStringLiteral("huge.bmp"),
                   test::rle8Bmp(20000, 20000, QByteArray("\0\x01", 2)));
    book.writeText(QStringLiteral("random.bmp"), QByteArray("BM\x13\x99\xfe\x01junk", 10));
    book.writeText(QStringLiteral("noimage.gif"), test::manyFramesGif(10, 0));
    // A whole picture with junk after it, one byte past the 128 MiB cap
    // (sparse: no disk is spent).
    QFile::copy(book.file(QStringLiteral("whole.gif")), book.file(QStringLiteral("past-cap.gif")));
    QFile pastCap(book.file(QStringLiteral("past-cap.gif")));
    ASSERT_TRUE(pastCap.resize(MaxPictureFileBytes + 1));

    EXPECT_EQ(loadPicture(book.file(QStringLiteral("whole.gif"))),
              QImage(book.file(QStringLiteral("whole.gif"))).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(loadPicture(book.file(QStringLiteral("whole.bmp"))).pixel(39, 29),
              noise.pixel(39, 29));
    EXPECT_EQ(loadPicture(book.file(QStringLiteral("whole.ico"))).size(), QSize(40, 30));
    const QImage decoded = loadPicture(book.file(QStringLiteral("runs.bmp")));
    ASSERT_EQ(decoded.size(), QSize(4, 2));
    EXPECT_EQ(decoded.pixel(1, 0), qRgb(0, 0, 0)); // rows are stored bottom first
    EXPECT_EQ(decoded.pixel(2, 0), qRgb(255, 255, 255));
    EXPECT_EQ(decoded.pixel(0, 1), qRgb(255, 255, 255));
    const QImage lastRow = loadPicture(book.file(QStringLiteral("runs-last.bmp")));
    EXPECT_EQ(lastRow.pixel(3, 0), qRgb(0, 0, 0));
    EXPECT_EQ(lastRow.pixel(3, 1), qRgb(255, 255, 255));
    for (const char* name : {"half.gif", "half.bmp", "lastbyte.bmp", "half.ico", "runs-cut.bmp",
                             "runs-short.bmp", "runs-jump.bmp", "runs-early.bmp", "huge.gif",
                             "huge.bmp", "random.bmp", "noimage.gif", "past-cap.gif"})
        EXPECT_THROW(loadPicture(book.file(QLatin1String(name))), PlatformError) << name;
}

TEST(PictureFile, SavedBmpReadsBackWithTheSameColours) {
    FixtureBook book;
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(qRgb(255, 224, 192));
    picture.setPixel(1, 2, qRgb(1, 2, 3));
    const QString path = book.file(QStringLiteral("1.bmp"));
    savePictureBmp(picture, path);
    const QImage back = loadPicture(path);
    ASSERT_EQ(back.size(), picture.size());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(back.pixel(x, y), picture.pixel(x, y)) << x << "," << y;
}

TEST(PictureFile, AFailedSaveKeepsTheEarlierFile) {
    FixtureBook book;
    book.writeBmp(QStringLiteral("d/1.bmp"), QSize(2, 2), Qt::green);
    const QString path = book.file(QStringLiteral("d/1.bmp"));
    // A picture that cannot be encoded fails half-way: the page on disk stays
    // whole and no temporary file is left beside it.
    EXPECT_THROW(savePictureBmp(QImage(), path), PlatformError);
    EXPECT_EQ(loadPicture(path).pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(QDir(book.file(QStringLiteral("d"))).entryList(QDir::Files), QStringList({"1.bmp"}));

    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    EXPECT_THROW(savePictureBmp(picture, book.file(QStringLiteral("nowhere/1.bmp"))),
                 PlatformError);
    EXPECT_FALSE(QFile::exists(book.file(QStringLiteral("nowhere"))));
}

} // namespace
} // namespace binimus
