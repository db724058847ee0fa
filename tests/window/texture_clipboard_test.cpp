#include "open_book.h"
#include "widget_access.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

// Three textures a, b and c, each of its own colour; the letter of the one
// the sample shows is read back from its top-left pixel.
const QColor TextureColours[3] = {Qt::cyan, Qt::magenta, Qt::yellow};

void addTextures(const FixtureBook& book) {
    for (int i = 0; i < 3; ++i)
        book.writeGif(QStringLiteral("texturas/%1.gif").arg(QChar('a' + i)), QSize(30, 20),
                      TextureColours[i]);
}

char shownTexture(const Form1& f) {
    for (int i = 0; i < 3; ++i)
        if (f.Picture7.Point(0, 0) == fromQRgb(TextureColours[i].rgb()))
            return static_cast<char>('a' + i);
    return '?';
}

// Clicks the sample once per letter (L left, R right, M middle) and returns
// the texture shown and the index after each click, as "a0 b1 ...".
std::string leaf(Form1& f, const std::string& clicks) {
    std::string seen;
    for (char click : clicks) {
        const int button = click == 'L' ? 1 : click == 'R' ? 2 : 4;
        f.Picture7_MouseDown(MouseEvent{button, 0, 100, 100});
        if (!seen.empty())
            seen += ' ';
        seen += shownTexture(f);
        seen += std::to_string(f.TextureIndex);
    }
    return seen;
}

TEST(Textures, LeafingWithBothButtons) {
    struct Case {
        const char* name;
        std::string clicks;
        std::string seen;
    };
    const Case cases[] = {
        {"the first click only chooses; left wraps after the last", "LLLLL", "a0 b1 c2 a0 b1"},
        {"right from b goes to the last, never to a", "LLRRRR", "a0 b1 c2 b1 c2 b1"},
        {"a first right click only chooses", "R", "a0"},
        {"right from a goes back to the last", "RR", "a0 c2"},
        {"a middle click chooses without leafing", "MMLM", "a0 a0 b1 b1"},
    };
    for (const Case& c : cases) {
        FixtureBook book;
        book.makeStandard();
        addTextures(book); // replaces the standard a.gif
        OpenBook open(book);
        EXPECT_EQ(leaf(open.form, c.clicks), c.seen) << c.name;
    }
}

TEST(Textures, ChoosingTheSampleSwitchesToTexturePaintingAndShowsEveryTool) {
    FixtureBook book;
    book.makeStandard();
    addTextures(book);
    OpenBook open(book);
    Form1& f = open.form;
    f.CurrentTool = 4;
    f.Image2[4]->setVisible(false); // the chosen tool's icon is hidden under its animation
    const int beeps = f.cues().beeps();
    leaf(f, "LL");
    EXPECT_FALSE(f.ColourMode);
    EXPECT_TRUE(f.TextureChosen);
    EXPECT_EQ(f.CurrentTool, 4);
    for (const auto& tool : f.Image2)
        EXPECT_TRUE(tool->Visible());
    EXPECT_FALSE(f.Marchoso1.Visible());
    EXPECT_EQ(f.cues().beeps(), beeps) << "no cue";

    // A colour pick ends texture painting; the next click re-chooses b.
    f.picture2_MouseDown(0, MouseEvent{1, 0, 30, 30});
    EXPECT_TRUE(f.ColourMode);
    EXPECT_FALSE(f.TextureChosen);
    EXPECT_EQ(leaf(f, "LL"), "b1 c2");
    EXPECT_FALSE(f.ColourMode);
}

TEST(Textures, AFileThatDoesNotLoadKeepsThePreviousTextureWhileTheIndexMovesOn) {
    FixtureBook book;
    book.makeStandard();
    addTextures(book);
    book.writeText(QStringLiteral("texturas/b.gif"), "not a picture");
    OpenBook open(book);
    EXPECT_EQ(leaf(open.form, "LLLL"), "a0 a1 c2 a0");
    EXPECT_EQ(leaf(open.form, "RR"), "c2 c1");
}

TEST(Textures, AnEmptyFolderLeavesTheSampleEmptyAndNothingBreaks) {
    FixtureBook book;
    book.makeStandard();
    QFile::remove(book.file(QStringLiteral("texturas/a.gif")));
    OpenBook open(book);
    EXPECT_EQ(leaf(open.form, "LLRR"), "?0 ?0 ?-1 ?-1");
    EXPECT_FALSE(open.form.ColourMode);
}

TEST(Clipboard, DoubleClickOnThePaletteCopiesTheCanvasImageAtItsRealSize) {
    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    Form1& f = open.form;
    // Something painted on the page, and the zoomed view shown instead.
    f.Picture1.editImage([](QImage& page) {
        page.setPixel(7, 9, qRgb(0, 0, 255));
        return QRect(7, 9, 1, 1);
    });
    f.Image3.setPicture(f.Picture1.Image().scaled(50, 40));
    f.Picture1.setVisible(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    widgetOf(f.window())->show();
    QWidget* palette = widgetOf(f.Picture6);
    const int beeps = f.cues().beeps();

    QTest::mouseDClick(
        palette->windowHandle() ? palette->windowHandle() : palette->window()->windowHandle(),
        Qt::LeftButton, Qt::NoModifier, palette->mapTo(palette->window(), QPoint(5, 5)));

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->hasText()) << "what was there before is gone";
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied.size(), QSize(100, 80));
    EXPECT_EQ(copied, f.Picture1.Image().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(copied.pixel(7, 9), qRgb(0, 0, 255));
    // The first press picked the palette's green, once.
    EXPECT_EQ(f.PickedColour, colours::Green);
    EXPECT_EQ(f.cues().beeps(), beeps + 1);
}

} // namespace
} // namespace binimus
