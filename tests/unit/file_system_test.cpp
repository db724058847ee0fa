#include "file_list.h"
#include "file_system.h"
#include "fixture_book.h"
#include "picture_file.h"
#include "platform_error.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace binimus {
namespace {

using test::FixtureBook;

TEST(FirstLine, EndsAtACarriageReturnButNotAtALineFeedAlone) {
    FixtureBook book;
    const struct {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"NO\r\nrest", "NO"},     {"no\rrest", "no"}, {"NO", "NO"},
        {"NO\nrest", "NO\nrest"}, {"", ""},           {"\r\nNO", ""},
        {" NO \r\n", " NO "},
    };
    for (const auto& c : cases) {
        book.writeText(QStringLiteral("line.txt"), c.bytes);
        EXPECT_EQ(readFirstLine(book.file(QStringLiteral("line.txt"))), c.expected)
            << c.bytes.toStdString();
    }
    EXPECT_THROW(readFirstLine(book.file(QStringLiteral("missing.txt"))), PlatformError);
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

    EXPECT_EQ(loadPicture(book.file(QStringLiteral("p.gif"))).size(), QSize(7, 5));
    EXPECT_EQ(loadPicture(book.file(QStringLiteral("p.gif"))).pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(loadPicture(book.file(QStringLiteral("p.bmp"))).pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(loadPicture(book.file(QStringLiteral("p.ico"))).size(), QSize(32, 32));
    for (const char* name : {"bad.gif", "empty.bmp", "missing.gif"})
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
