#include "open_book.h"
#include "widget_access.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

// Broken or missing content: the window still opens, shows nothing but the
// background message (when the tile itself is missing) and does not crash.
TEST(BadInput, TheWindowOpensWhateverIsMissingOrBroken) {
    const struct {
        const char* what;
        void (*spoil)(const FixtureBook&);
        int pageCount;
        bool canvasLoaded;
    } cases[] = {
        {"empty logos folder",
         [](const FixtureBook& b) {
             QDir(b.file("logos")).removeRecursively();
             b.makeFolder("logos");
         },
         0, false},
        {"no logos folder", [](const FixtureBook& b) { QDir(b.file("logos")).removeRecursively(); },
         0, false},
        {"entry shorter than four characters",
         [](const FixtureBook& b) {
             QDir(b.file("logos")).removeRecursively();
             b.writeGif("logos/ab", QSize(5, 5));
         },
         1, false}, // the erase counter's start value: the entry has no pages to count
        {"corrupt first page",
         [](const FixtureBook& b) { b.writeText("dibujos/casa/1.gif", "GIF89a\x01"); }, 3, false},
        {"empty first page", [](const FixtureBook& b) { b.writeText("dibujos/casa/1.gif", ""); }, 3,
         false},
        {"corrupt logo", [](const FixtureBook& b) { b.writeText("logos/casa.gif", "junk"); }, 3,
         true},
        {"no texturas folder",
         [](const FixtureBook& b) { QDir(b.file("texturas")).removeRecursively(); }, 3, true},
        {"no palettes", [](const FixtureBook& b) { QDir(b.file("paletas")).removeRecursively(); },
         3, true},
        {"no animation", [](const FixtureBook& b) { QFile::remove(b.file("gifs/pato.gif")); }, 3,
         true},
        {"empty borra.txt", [](const FixtureBook& b) { b.writeText("borra.txt", ""); }, 3, true},
    };
    for (const auto& c : cases) {
        FixtureBook book;
        book.makeStandard();
        c.spoil(book);
        OpenBook open(book);
        Form1& f = open.form;
        widgetOf(f.window())->grab(); // paints the background
        EXPECT_TRUE(open.messages.isEmpty()) << c.what;
        EXPECT_EQ(f.PageCount, c.pageCount) << c.what;
        EXPECT_EQ(f.Picture1.Image().size() == QSize(100, 80), c.canvasLoaded) << c.what;
        EXPECT_EQ(f.BrushWidth, 2) << c.what; // the start-up ran to its end
        EXPECT_EQ(f.Picture5.Width(), 9130) << c.what;
    }
}

TEST(BadInput, EmptyCatalogueLeavesTheButtonBareAndTheDrawingSmall) {
    FixtureBook book;
    book.makeStandard();
    QDir(book.file("logos")).removeRecursively();
    book.makeFolder("logos");
    OpenBook open(book);
    const Form1& f = open.form;
    EXPECT_TRUE(f.Command5.Picture().isNull());
    // No name to test: the palette switch takes the small branch.
    EXPECT_TRUE(f.SmallMode);
    EXPECT_EQ(f.Command5.BackColor(), colours::Green);
    EXPECT_EQ(f.Picture6.Image().size(), QSize(20, 20));
    EXPECT_FALSE(f.Picture7.Visible());
}

} // namespace
} // namespace binimus
