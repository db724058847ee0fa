#include "gif_writer.h"
#include "open_book.h"
#include "picture_file.h"
#include "widget_access.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

QByteArray cutInHalf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return bytes.left(bytes.size() / 2);
}

// A coloured page that does not load completely must not hide the drawing:
// the uncoloured page shows, and a change then saves a good file over it.
TEST(DamagedColouredPage, ShowsTheDrawingAndTheNextSaveReplacesIt) {
    FixtureBook scratch;
    scratch.writeBmp(QStringLiteral("blue.bmp"), QSize(100, 80), Qt::blue);
    QImage shades(100, 80, QImage::Format_RGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            shades.setPixel(x, y, qRgb(0, (x * 7 + y) % 256, 255));
    scratch.writeGif(QStringLiteral("blue.gif"), shades);
    QByteArray random(3000, '\0');
    quint32 seed = 12345;
    for (char& byte : random)
        byte = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"random bytes", random},
        {"random bytes behind a BMP mark", "BM" + random},
        {"empty", ""},
        {"truncated BMP", cutInHalf(scratch.file(QStringLiteral("blue.bmp")))},
        {"truncated GIF under the BMP name", cutInHalf(scratch.file(QStringLiteral("blue.gif")))},
        {"huge header", test::rle8Bmp(30000, 30000, QByteArray("\0\x01", 2))},
    };
    for (const auto& c : cases) {
        FixtureBook book;
        book.makeStandard();
        book.writeText(QStringLiteral("borra.txt"), "NO\n");
        const QString page = book.file(QStringLiteral("dibujos/casa/1.bmp"));
        book.writeText(QStringLiteral("dibujos/casa/1.bmp"), c.content);
        OpenBook open(book);
        Form1& f = open.form;
        ASSERT_EQ(f.Picture1.Image().size(), QSize(100, 80)) << c.what;
        EXPECT_EQ(f.Picture1.Point(5, 5), colours::White) << c.what; // the uncoloured page
        EXPECT_EQ(f.CanvasPage, (Form1::PageRef{0, 1})) << c.what;

        f.PageModified = true;
        f.Picture1.PSet(3, 4, colours::Red);
        f.SavePageIfModified(false);
        const QImage saved = loadPicture(page);
        EXPECT_EQ(saved.size(), QSize(100, 80)) << c.what;
        EXPECT_EQ(saved.pixel(3, 4), qRgb(255, 0, 0)) << c.what;
        f.ShowPage(1); // the good file is the page now
        EXPECT_EQ(f.Picture1.Point(3, 4), colours::Red) << c.what;
    }
}

// A book copied from Windows may spell its names in any letter case. Every
// content file is found all the same; the exact names the book relies on
// ("borra.txt", "n.bmp") stay exact.
TEST(WindowsBook, FindsContentWhateverItsLetterCase) {
    FixtureBook book;
    book.writeGif(QStringLiteral("LOGOS/Barco.GIF"), QSize(57, 60), Qt::blue);
    book.writeGif(QStringLiteral("LOGOS/zorro.gif"), QSize(57, 60), Qt::blue);
    book.writeGif(QStringLiteral("Dibujos/BARCO/1.GIF"), QSize(100, 80), Qt::yellow);
    book.writeGif(QStringLiteral("Dibujos/BARCO/2.Gif"), QSize(50, 40), Qt::white);
    book.writeGif(QStringLiteral("Dibujos/Zorro/1.gif"), QSize(30, 20), Qt::green);
    book.writeGif(QStringLiteral("Dibujos/Zorro/1.GIF"), QSize(30, 20), Qt::magenta);
    book.writeGif(QStringLiteral("Texturas/A.GIF"), QSize(97, 73), Qt::cyan);
    book.writeBmp(QStringLiteral("PALETAS/PaletaGrande.BMP"), QSize(20, 40), Qt::green);
    book.writeBmp(QStringLiteral("PALETAS/PALETAPEQUE.BMP"), QSize(20, 20), Qt::magenta);
    book.writeGif(QStringLiteral("Fondo.GIF"), QSize(40, 30), Qt::gray);
    book.writeText(QStringLiteral("Sonidos/SONIDO1.WAV"), test::silentWav());
    {
        std::vector<gif::GifFrame> frames;
        for (QColor colour : {QColor(Qt::yellow), QColor(Qt::darkYellow)}) {
            QImage frame(90, 91, QImage::Format_RGB32);
            frame.fill(colour);
            frames.push_back({frame, 10});
        }
        book.makeFolder(QStringLiteral("GIFS"));
        ASSERT_TRUE(gif::writeGif(book.file(QStringLiteral("GIFS/Pato.GIF")), frames, true));
    }
    book.writeText(QStringLiteral("borra.txt"), "no\n");

    {
        OpenBook open(book);
        Form1& f = open.form;
        EXPECT_EQ(f.PageCount, 2);
        EXPECT_EQ(f.Picture1.Image().size(), QSize(100, 80));
        EXPECT_EQ(f.Picture1.Point(5, 5), packColour(255, 255, 0));
        EXPECT_FALSE(f.Command5.Picture().isNull());
        EXPECT_EQ(f.Picture6.Image().size(), QSize(20, 40));
        EXPECT_EQ(f.Picture7.Point(0, 0), packColour(0, 255, 255));
        EXPECT_EQ(f.Marchoso1.File(), book.file(QStringLiteral("GIFS/Pato.GIF")));
        EXPECT_TRUE(f.Marchoso1.isPlaying());
        widgetOf(f.window())->grab();
        EXPECT_FALSE(f.TileCache.picture.isNull());
        EXPECT_TRUE(open.messages.isEmpty());
        f.PlayCue(QStringLiteral("/sonidos/sonido1.wav"));
        EXPECT_EQ(f.cues().lastPlayed(), book.file(QStringLiteral("Sonidos/SONIDO1.WAV")));

        f.ShowPage(2);
        EXPECT_EQ(f.Picture1.Image().size(), QSize(50, 40));
        // The coloured page goes beside its page, in the folder as it is spelt.
        f.PageNumber = 2;
        f.PageModified = true;
        f.SavePageIfModified(false);
        EXPECT_TRUE(QFile::exists(book.file(QStringLiteral("Dibujos/BARCO/2.bmp"))));
        f.ShowPage(1);
        f.ShowPage(2);
        EXPECT_EQ(f.Picture1.Image().size(), QSize(50, 40));

        // The green box brings back the uncoloured "2.Gif" and drops the colouring.
        f.Picture1.PSet(5, 5, colours::Red);
        f.Command1_Click();
        EXPECT_FALSE(QFile::exists(book.file(QStringLiteral("Dibujos/BARCO/2.bmp"))));
        EXPECT_EQ(f.Picture1.Point(5, 5), colours::White);
        f.SavePageIfModified(false);
        EXPECT_EQ(test::pixelAt(QImage(book.file(QStringLiteral("Dibujos/BARCO/2.bmp"))), 5, 5),
                  0xFFFFFFu);

        // Where both spellings exist, the exact name is the page.
        f.DrawingIndex = 1;
        f.ShowPage(1);
        EXPECT_EQ(f.Picture1.Point(5, 5), packColour(0, 255, 0));
        f.CountPages();
        EXPECT_EQ(f.PageCount, 1);
    }
    // The switch kept it across a start; without the switch it is erased.
    ASSERT_TRUE(QFile::exists(book.file(QStringLiteral("Dibujos/BARCO/2.bmp"))));
    QFile::remove(book.file(QStringLiteral("borra.txt")));
    OpenBook again(book);
    EXPECT_FALSE(QFile::exists(book.file(QStringLiteral("Dibujos/BARCO/2.bmp"))));
}

} // namespace
} // namespace binimus
