#include "open_book.h"

#include <QFile>
#include <gtest/gtest.h>

namespace binimus {
namespace {

using test::FixtureBook;

using test::OpenBook;

// What the child sees once the book has opened, and the state the other
// handlers read from then on.
TEST(StartUp, OpensOnTheFirstPageWithTheBucketAndRed) {
    FixtureBook book;
    book.makeStandard();
    QImage page(100, 80, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int x = 10; x < 90; ++x)
        page.setPixel(x, 40, qRgb(0, 0, 0));
    book.writeGif(QStringLiteral("dibujos/casa/1.gif"), page);
    OpenBook open(book);
    Form1& f = open.form;

    // The page: casa's first, as drawn, on the canvas.
    EXPECT_TRUE(f.Picture1.Visible());
    EXPECT_EQ(f.Picture1.Image().convertToFormat(QImage::Format_RGB32), page);

    // A large drawing: yellow button with the logo, the large palette, the
    // first texture in its sample box, and every tool but the bucket, whose
    // animation plays instead.
    EXPECT_EQ(f.Command5.BackColor(), colours::Yellow);
    EXPECT_FALSE(f.Command5.Picture().isNull());
    EXPECT_EQ(f.Picture6.Image().size(), QSize(20, 40));
    EXPECT_TRUE(f.Picture7.Visible());
    EXPECT_EQ(f.Picture7.Point(0, 0), packColour(0, 255, 255));
    for (int tool : {1, 2, 3, 4, 5})
        EXPECT_TRUE(f.Image2[static_cast<size_t>(tool)]->Visible()) << tool;
    EXPECT_FALSE(f.Image2[0]->Visible());
    EXPECT_EQ(f.Marchoso1.File(), book.file(QStringLiteral("gifs/pato.gif")));
    EXPECT_TRUE(f.Marchoso1.isPlaying());

    // The pointer over the canvas is the arrow filled with red; the brush
    // box waits for the pencil.
    EXPECT_EQ(f.Picture1.mousePointer(), MousePointer::Custom);
    EXPECT_EQ(f.Image4.Picture().pixel(4, 4), qRgba(255, 0, 0, 255));
    EXPECT_FALSE(f.Picture4.Visible());
    EXPECT_TRUE(open.messages.isEmpty());

    // What the handlers go on from: the bucket in colour, red, page 1 of 3
    // of the first drawing, unchanged, brush 2, undo from its first slot,
    // zoom from the page's own size.
    EXPECT_TRUE(f.ColourMode);
    EXPECT_EQ(f.CurrentTool, 0);
    EXPECT_EQ(f.TextureIndex, 0);
    EXPECT_FALSE(f.SmallMode);
    EXPECT_EQ(f.DrawingIndex, 0);
    EXPECT_EQ(f.PageNumber, 1);
    EXPECT_EQ(f.PageCount, 3);
    EXPECT_FALSE(f.PageModified);
    EXPECT_EQ(f.CurrentRed, 255);
    EXPECT_EQ(f.CurrentGreen, 0);
    EXPECT_EQ(f.CurrentBlue, 0);
    EXPECT_EQ(f.Picture1.FillColor(), colours::Red);
    EXPECT_EQ(f.BrushWidth, 2);
    EXPECT_EQ(f.UndoSlot, 0);
    EXPECT_TRUE(f.ZoomFromBase);
}

TEST(StartUp, BrushIndicatorIsAGreenDiscWithARedDot) {
    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    const PictureBox& box = open.form.Picture4;
    // 975 twips with a 1-pixel border: the centre (W/2 - 20) is at 31.17 px.
    EXPECT_EQ(box.Point(box.Width() / 2 - 20, box.Height() / 2 - 20), colours::Red);
    EXPECT_EQ(box.Point(box.Width() / 2 - 20 + 150, box.Height() / 2 - 20), colours::Green);
    EXPECT_EQ(box.Point(15, 15), colours::White); // outside the disc
}

TEST(StartUp, SwatchesAreShadesOfTheStartRed) {
    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    const Colour expected[16] = {0x0000FF, 0x0808FF, 0x1010FF, 0x1818FF, 0x2020FF, 0x2828FF,
                                 0x3030FF, 0x3838FF, 0x0000BF, 0x0000B7, 0x0000AF, 0x0000A7,
                                 0x00009F, 0x000097, 0x00008F, 0x000087};
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(open.form.Picture2[i]->BackColor(), expected[i]) << i;
        EXPECT_EQ(open.form.Picture2[i]->Point(100, 100), expected[i]) << i;
    }
}

TEST(StartUp, SmallModeFollowsTheFirstDrawingsName) {
    const struct {
        const char* drawing;
        bool small;
    } cases[] = {{"cuentos peque", true}, {"cuentos Peque", false}, {"gato_peque", true}};
    for (const auto& c : cases) {
        FixtureBook book;
        book.makeStandard();
        QFile::remove(book.file(QStringLiteral("logos/casa.gif")));
        QFile::remove(book.file(QStringLiteral("logos/pez.gif")));
        book.addDrawing(QString::fromUtf8(c.drawing), 1);
        OpenBook open(book);
        const Form1& f = open.form;
        EXPECT_EQ(f.SmallMode, c.small) << c.drawing;
        EXPECT_EQ(f.Command5.BackColor(), c.small ? colours::Green : colours::Yellow) << c.drawing;
        EXPECT_EQ(f.Picture7.Visible(), !c.small) << c.drawing;
        for (size_t tool : {3u, 4u, 5u})
            EXPECT_EQ(f.Image2[tool]->Visible(), !c.small) << c.drawing << " tool " << tool;
        EXPECT_EQ(f.Picture6.Image().size(), c.small ? QSize(20, 20) : QSize(20, 40)) << c.drawing;
    }
}

TEST(StartUp, PlayCueBeepsForAMissingFileAndPlaysAPresentOne) {
    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    const int beeps = open.form.cues().beeps();
    open.form.PlayCue(QStringLiteral("/sonidos/sonido1.wav"));
    EXPECT_EQ(open.form.cues().beeps(), beeps + 1);
    book.writeText(QStringLiteral("sonidos/sonido2.wav"), test::silentWav());
    open.form.PlayCue(QStringLiteral("/sonidos/sonido2.wav"));
    EXPECT_EQ(open.form.cues().beeps(), beeps + 1);
    EXPECT_EQ(open.form.cues().lastPlayed(), book.file(QStringLiteral("sonidos/sonido2.wav")));
}

} // namespace
} // namespace binimus
