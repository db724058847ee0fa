#include "open_book.h"
#include "swatch_shades.h"
#include "widget_access.h"

#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

// The palette of these tests: four 10 x 10 patches in a column.
const QRgb PalettePatches[4] = {qRgb(250, 100, 10), qRgb(0, 0, 0), qRgb(255, 255, 255),
                                qRgb(0, 0, 255)};
enum Patch { Orange, Black, White, Blue };

QImage testPalette() {
    QImage palette(10, 40, QImage::Format_RGB32);
    for (int patch = 0; patch < 4; ++patch)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                palette.setPixel(x, patch * 10 + y, PalettePatches[patch]);
    return palette;
}

// A book whose first drawing is large, or small (its name holds "peque"),
// opened with the test palette in both palette files.
struct Book {
    explicit Book(bool small) {
        files.addDrawing(small ? QStringLiteral("gato peque") : QStringLiteral("gato"), 1);
        files.writeGif(QStringLiteral("texturas/a.gif"), QSize(20, 20), Qt::cyan);
        files.makeFolder(QStringLiteral("paletas"));
        for (const char* name : {"paletas/paletagrande.bmp", "paletas/paletapeque.bmp"})
            testPalette().save(files.file(QLatin1String(name)), "BMP");
        open = std::make_unique<OpenBook>(files);
    }
    Form1& form() { return open->form; }
    FixtureBook files;
    std::unique_ptr<OpenBook> open;
};

// A press in the middle of a box pixel, in the box's own units.
MouseEvent pressAt(const PictureBox& box, int x, int y, int button = 1) {
    const double f = box.scaleMode() == ScaleMode::Twips ? box.twipsPerPixelX() : 1.0;
    return {button, 0, static_cast<float>((x + 0.5) * f), static_cast<float>((y + 0.5) * f)};
}

struct Pick {
    bool palette; // the palette, or a swatch
    int place;    // the palette patch, or the swatch index
    int button;
};

void pick(Form1& f, const Pick& p) {
    if (p.palette)
        f.Picture6_mousedown(pressAt(f.Picture6, 5, p.place * 10 + 5, p.button));
    else
        f.picture2_MouseDown(p.place,
                             pressAt(*f.Picture2[static_cast<size_t>(p.place)], 3, 3, p.button));
}

std::array<Colour, 16> swatches(const Form1& f) {
    std::array<Colour, 16> colours{};
    for (size_t i = 0; i < 16; ++i)
        colours[i] = f.Picture2[i]->Point(0, 0);
    return colours;
}

TEST(ColourPick, EveryStepOfAPaletteOrSwatchPick) {
    struct Case {
        const char* name;
        bool small;
        std::vector<Pick> picks;
        Colour picked;           // read at the last pick
        Colour current;          // the components afterwards
        bool swatchesFromPicked; // false: the swatches stay as before the last pick
    };
    const Case cases[] = {
        {"palette",
         false,
         {{true, Orange, 1}},
         packColour(250, 100, 10),
         packColour(250, 100, 10),
         true},
        {"palette, right button",
         false,
         {{true, Blue, 2}},
         packColour(0, 0, 255),
         packColour(0, 0, 255),
         true},
        {"palette, middle button",
         false,
         {{true, Blue, 4}},
         packColour(0, 0, 255),
         packColour(0, 0, 255),
         true},
        {"swatch", false, {{false, 3, 1}}, packColour(255, 24, 24), packColour(255, 24, 24), false},
        {"swatch, right button",
         false,
         {{false, 9, 2}},
         packColour(183, 0, 0),
         packColour(183, 0, 0),
         false},
        {"black outside small mode",
         false,
         {{true, Black, 1}},
         colours::Black,
         colours::Black,
         true},
        {"black in small mode",
         true,
         {{true, Black, 1}},
         colours::Black,
         packColour(4, 0, 0),
         true},
        {"black swatch in small mode",
         true,
         {{true, Black, 1}, {false, 0, 1}},
         colours::Black,
         packColour(4, 0, 0),
         false},
        {"black, then blue",
         false,
         {{true, Black, 1}, {true, Blue, 1}},
         packColour(0, 0, 255),
         packColour(0, 0, 255),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Book book(c.small);
        Form1& f = book.form();
        ASSERT_EQ(f.SmallMode, c.small);
        for (size_t i = 0; i + 1 < c.picks.size(); ++i)
            pick(f, c.picks[i]);
        f.ColourMode = false;
        f.TextureChosen = true;
        f.CurrentTool = 1;
        const auto before = swatches(f);
        const int beeps = f.cues().beeps();

        pick(f, c.picks.back());

        EXPECT_EQ(f.PickedColour, c.picked);
        EXPECT_EQ(packColour(static_cast<int>(f.CurrentRed), static_cast<int>(f.CurrentGreen),
                             f.CurrentBlue),
                  c.current);
        // The canvas fill colour is set before the near-black rule.
        EXPECT_EQ(f.Picture1.FillColor(), c.picked);
        const auto shades =
            colour::swatchShades(redOf(c.picked), greenOf(c.picked), blueOf(c.picked));
        EXPECT_EQ(swatches(f), c.swatchesFromPicked ? shades : before);
        // The pointer's inside shows the current colour, adjusted or not.
        EXPECT_EQ(f.Picture3.Point(5, 5), c.current);
        EXPECT_EQ(f.cues().beeps(), beeps + 1); // the fixture has no sound files
        EXPECT_TRUE(f.ColourMode);
        EXPECT_FALSE(f.TextureChosen);
        EXPECT_EQ(f.CurrentTool, 1);
        EXPECT_FALSE(f.Picture1.AutoRedraw());
    }
}

TEST(ColourPick, SmallModeBlackLeavesTheFirstSwatchBlack) {
    Book book(true);
    Form1& f = book.form();
    pick(f, {true, Black, 1});
    EXPECT_EQ(f.Picture2[0]->Point(0, 0), colours::Black);
    EXPECT_EQ(f.Picture2[1]->Point(0, 0), packColour(8, 8, 8));
    EXPECT_EQ(f.Picture2[8]->Point(0, 0), colours::Black);
    EXPECT_EQ(f.CurrentRed, 4);
}

TEST(ColourPick, PressOnASwatchFrameHasNoColourAndPicksNothing) {
    Book book(false);
    Form1& f = book.form();
    const int beeps = f.cues().beeps();
    f.picture2_MouseDown(2, MouseEvent{1, 0, -15, -15});
    EXPECT_EQ(f.CurrentRed, 255);
    EXPECT_EQ(f.CurrentGreen, 0);
    EXPECT_EQ(f.cues().beeps(), beeps);
}

// What the brush box shows on the screen at its centre.
QRgb previewCentre(PictureBox& box) {
    const QImage shown = widgetOf(box)->grab().toImage();
    const int inset = box.innerInsetPixels();
    const auto x = static_cast<int>((box.Width() / 2 - 20) / box.twipsPerPixelX()) + inset;
    const auto y = static_cast<int>((box.Height() / 2 - 20) / box.twipsPerPixelY()) + inset;
    return shown.pixel(x, y) & 0xFFFFFF;
}

TEST(ColourPick, PreviewDotIsDrawnOnTheScreenOnlyAndOnlyWhileTheBoxIsShown) {
    Book book(false);
    Form1& f = book.form();
    // Hidden (the start-up hides it): the pick leaves no dot.
    pick(f, {true, Blue, 1});
    f.Picture4.setVisible(true);
    EXPECT_EQ(previewCentre(f.Picture4), qRgb(255, 0, 0) & 0xFFFFFF);

    // Shown: a dot of the new colour with the width in force, on the screen.
    f.Picture4.setDrawWidth(12);
    pick(f, {true, Orange, 1});
    EXPECT_EQ(previewCentre(f.Picture4), qRgb(250, 100, 10) & 0xFFFFFF);
    const float cx = f.Picture4.Width() / 2 - 20;
    const float cy = f.Picture4.Height() / 2 - 20;
    EXPECT_EQ(f.Picture4.Point(cx, cy), colours::Red) << "its persistent image is untouched";
    // The 12-pixel dot reaches 5 pixels from the centre; the start-up dot does not.
    EXPECT_EQ(widgetOf(f.Picture4)
                      ->grab()
                      .toImage()
                      .pixel(static_cast<int>(cx / 15) + f.Picture4.innerInsetPixels() + 5,
                             static_cast<int>(cy / 15) + f.Picture4.innerInsetPixels()) &
                  0xFFFFFF,
              qRgb(250, 100, 10) & 0xFFFFFF);
}

// The canvas pointer's picture as it is held in Image4 and shown over the canvas.
struct PointerSeen {
    QImage picture;
    QCursor cursor;
};
PointerSeen canvasPointer(const Form1& f) {
    return {f.Image4.Picture(), f.Picture1.MouseIcon()};
}

TEST(CanvasPointer, StartsAsTheRedArrowAndTakesEachPickedColour) {
    Book book(false);
    Form1& f = book.form();
    auto check = [&](QRgb inside, const char* when) {
        SCOPED_TRACE(when);
        const PointerSeen seen = canvasPointer(f);
        EXPECT_EQ(f.Picture1.mousePointer(), MousePointer::Custom);
        ASSERT_EQ(seen.picture.size(), QSize(32, 32));
        EXPECT_EQ(seen.picture.pixel(0, 0), qRgba(0, 0, 0, 255)) << "the black tip";
        EXPECT_EQ(seen.picture.pixel(4, 4), inside);
        EXPECT_EQ(qAlpha(seen.picture.pixel(31, 31)), 0) << "white is transparent";
        EXPECT_EQ(seen.cursor.hotSpot(), QPoint(0, 0));
        EXPECT_EQ(seen.cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                  seen.picture);
    };
    // The art box grew by 25 twips at start-up: the art's white margin shows
    // there, not the box's background.
    EXPECT_EQ(f.Picture3.Image().size(), QSize(31, 31));
    EXPECT_EQ(f.Picture3.Point(30, 30), colours::White);
    check(qRgba(255, 0, 0, 255), "start-up");
    pick(f, {true, Blue, 1});
    check(qRgba(0, 0, 255, 255), "blue");
    pick(f, {true, Black, 1});
    check(qRgba(0, 0, 0, 255), "black");
    pick(f, {true, Orange, 1});
    check(qRgba(250, 100, 10, 255), "orange after black: the tint did not freeze");
    pick(f, {true, White, 1});
    check(qRgba(0, 0, 0, 0), "white: only the outline is left");
    EXPECT_EQ(qAlpha(f.Image4.Picture().pixel(0, 10)), 255) << "the outline stays";
}

} // namespace
} // namespace binimus
