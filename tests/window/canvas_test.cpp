#include "book_layout.h"
#include "open_book.h"
#include "rounding.h"
#include "widget_access.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

constexpr int Left = 1, Right = 2, Middle = 4;

// A white 100 x 80 page with a black box outline from (20, 20) to (60, 50).
QImage boxedPage() {
    QImage page(100, 80, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int x = 20; x <= 60; ++x) {
        page.setPixel(x, 20, qRgb(0, 0, 0));
        page.setPixel(x, 50, qRgb(0, 0, 0));
    }
    for (int y = 20; y <= 50; ++y) {
        page.setPixel(20, y, qRgb(0, 0, 0));
        page.setPixel(60, y, qRgb(0, 0, 0));
    }
    return page;
}

struct CanvasBook {
    CanvasBook() {
        book.makeStandard();
        book.writeGif(QStringLiteral("dibujos/casa/1.gif"), boxedPage());
        book.writeText(book::layout::cueFile(5).mid(1), test::silentWav());
    }
    FixtureBook book;
};

void setColour(Form1& f, Colour c) {
    f.CurrentRed = redOf(c);
    f.CurrentGreen = greenOf(c);
    f.CurrentBlue = static_cast<std::int16_t>(blueOf(c));
}

void press(Form1& f, int button, float x, float y) {
    f.Picture1_Mousedown(button, 0, x, y);
}

// What the canvas shows on the screen: its image with the screen layer.
QImage screenOf(PictureBox& box) {
    return widgetOf(box)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The slot each step leaves the ring at: a copy steps it on, an undo back,
// both round four slots. f: a fill, u: an undo, s: a pencil stroke, l: a
// straight line, p: a drag with the hand, b: a press on black on a small
// drawing.
TEST(CanvasUndo, EachCopyStepsTheSlotOnAndEachUndoBack) {
    const struct {
        const char* steps;
        int slot;
    } cases[] = {
        {"", 0},       {"u", 3},       {"f", 1},          {"ffff", 0},        {"fffff", 1},
        {"fffffu", 0}, {"fffffuu", 3}, {"fffffuuuuu", 0}, {"fffffuuuuuf", 1}, {"s", 1},
        {"l", 1},      {"p", 0},       {"b", 1},
    };
    for (const auto& c : cases) {
        CanvasBook fixture;
        OpenBook open(fixture.book);
        Form1& f = open.form;
        for (const char* step = c.steps; *step != 0; ++step) {
            switch (*step) {
            case 'f':
                f.Image2_Click(0);
                press(f, Left, 5, 5);
                break;
            case 'u':
                f.Command6_Click();
                break;
            case 's':
            case 'l':
            case 'p':
                f.Image2_Click(*step == 's' ? 1 : *step == 'l' ? 2 : 3);
                press(f, Left, 70, 65);
                f.Picture1_MouseMove(Left, 0, 95, 65);
                f.Picture1_MouseUp(Left, 0, 95, 65);
                break;
            case 'b':
                f.SmallMode = true;
                press(f, Left, 20, 30);
                break;
            }
        }
        EXPECT_EQ(f.UndoSlot, c.slot) << c.steps;
    }
}

TEST(CanvasUndo, FiveSavesThenUndosWalkBackFourCopiesAndCycle) {
    CanvasBook fixture;
    fixture.book.writeGif(QStringLiteral("dibujos/casa/1.gif"), QSize(100, 80), Qt::white);
    OpenBook open(fixture.book);
    Form1& f = open.form;
    const Colour colours[5] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};
    for (Colour c : colours) {
        setColour(f, c);
        press(f, Left, 5, 5); // the whole white page takes the colour
        ASSERT_EQ(f.Picture1.Point(5, 5), c);
    }
    // Each undo shows the page as it was before one more fill; the copy taken
    // before the first fill (white) has been overwritten by the fifth.
    for (const Colour shown : {colours[3], colours[2], colours[1], colours[0], colours[3]}) {
        f.Command6_Click();
        EXPECT_EQ(f.Picture1.Point(5, 5), shown);
        EXPECT_TRUE(f.PageModified);
        EXPECT_TRUE(f.cues().lastPlayed().endsWith(book::layout::cueFile(5)));
    }
    // A change after undos writes into the slot restored last: undo shows
    // it, then the copies before it, as before the change.
    setColour(f, 0x123456);
    press(f, Left, 5, 5);
    f.Command6_Click();
    EXPECT_EQ(f.Picture1.Point(5, 5), colours[3]);
    f.Command6_Click();
    EXPECT_EQ(f.Picture1.Point(5, 5), colours[2]);
}

TEST(CanvasUndo, UndoBeforeAnyChangeOnlyStepsTheSlotAndPlaysTheCue) {
    CanvasBook fixture;
    OpenBook open(fixture.book);
    Form1& f = open.form;
    const QImage before = f.Picture1.Image();
    f.Command6_Click();
    EXPECT_EQ(f.Picture1.Image(), before);
    EXPECT_FALSE(f.PageModified);
    EXPECT_TRUE(f.cues().lastPlayed().endsWith(book::layout::cueFile(5)));
}

TEST(CanvasUndo, NeverBringsAnotherPagesCopyOntoThePage) {
    CanvasBook fixture;
    OpenBook open(fixture.book);
    Form1& f = open.form;
    press(f, Left, 30, 30); // page 1: the box's inside turns red
    ASSERT_EQ(f.Picture1.Point(30, 30), colours::Red);
    f.PageNumber = 2;
    f.ShowPage(2);
    const QImage page2 = f.Picture1.Image();
    f.Command6_Click(); // page 1's copy: the canvas stays as it is
    EXPECT_EQ(f.Picture1.Image(), page2);
    EXPECT_TRUE(f.cues().lastPlayed().endsWith(book::layout::cueFile(5)));
    // Copies taken on this page are restored as usual.
    press(f, Left, 5, 5);
    ASSERT_EQ(f.Picture1.Point(5, 5), colours::Red);
    f.Command6_Click();
    EXPECT_EQ(f.Picture1.Image(), page2);
    f.Command6_Click(); // an empty slot: nothing
    EXPECT_EQ(f.Picture1.Image(), page2);
}

// A press between pixels takes the pixel nearest to it, halves to even, as
// the seed of the colour fill: beside the box's left outline (x = 20) and
// right one (x = 60).
TEST(CanvasFill, TheSeedIsTheNearestPixelHalvesToEven) {
    const struct {
        float x;
        bool outline; // the press lands on the outline, not inside the box
    } cases[] = {{20.4f, true}, {20.5f, true}, {20.6f, false}, {59.5f, true}, {59.4f, false}};
    for (const auto& c : cases) {
        CanvasBook fixture;
        OpenBook open(fixture.book);
        Form1& f = open.form;
        press(f, Left, c.x, 30);
        EXPECT_EQ(f.Picture1.Point(40, 20), c.outline ? colours::Red : colours::Black) << c.x;
        EXPECT_EQ(f.Picture1.Point(40, 30), c.outline ? colours::White : colours::Red) << c.x;
    }
}

TEST(CanvasFill, ColourFillSurfaceOnLargeAndBorderOnSmallDrawings) {
    CanvasBook fixture;
    OpenBook open(fixture.book);
    Form1& f = open.form;
    ASSERT_FALSE(f.SmallMode);
    f.CurrentGreen = 127.5; // rounds to 128
    press(f, Right, 30.4f, 29.6f);
    const Colour fill = packColour(255, 128, 0);
    EXPECT_EQ(f.Picture1.Point(30, 30), fill);
    EXPECT_EQ(f.Picture1.Point(59, 49), fill);
    EXPECT_EQ(f.Picture1.Point(20, 30), colours::Black); // the outline bounds it
    EXPECT_EQ(f.Picture1.Point(5, 5), colours::White);
    EXPECT_TRUE(f.PageModified);
    // A press on the outline recolours the whole connected line.
    setColour(f, colours::Green);
    press(f, Middle, 20, 20);
    EXPECT_EQ(f.Picture1.Point(60, 50), colours::Green);
    EXPECT_EQ(f.Picture1.Point(30, 30), fill);

    // On a small drawing the fill covers earlier colours up to black.
    f.SmallMode = true;
    f.ShowPage(1); // again uncoloured: the outline is black
    press(f, Left, 30, 30);
    setColour(f, colours::Red);
    f.Picture1.setAutoRedraw(true);
    f.Picture1.PSet(40, 40, colours::Magenta);
    press(f, Left, 30, 30);
    EXPECT_EQ(f.Picture1.Point(40, 40), colours::Red);
    EXPECT_EQ(f.Picture1.Point(20, 30), colours::Black);
    EXPECT_EQ(f.Picture1.Point(5, 5), colours::White);
    press(f, Left, 20, 30); // on black: nothing changes, yet a copy is taken
    EXPECT_EQ(f.Picture1.Point(20, 30), colours::Black);
    f.Command6_Click(); // that copy: the red fill stays
    EXPECT_EQ(f.Picture1.Point(40, 40), colours::Red);
    f.Command6_Click();
    EXPECT_EQ(f.Picture1.Point(40, 40), colours::Magenta);
}

TEST(CanvasFill, TextureFillAfterATexturePickWhateverTheTool) {
    // Each tool first used once, so that a stray move or release would have
    // a start point to draw or drag from.
    for (const int tool : {1, 2, 3}) {
        SCOPED_TRACE(tool);
        CanvasBook fixture;
        OpenBook open(fixture.book);
        Form1& f = open.form;
        f.Image2_Click(tool);
        press(f, Left, 70, 70);
        f.Picture1_MouseMove(Left, 0, 90, 75);
        f.Picture1_MouseUp(Left, 0, 90, 75);
        const QImage before = f.Picture1.Image();
        const QPointF place(f.Picture1.Left(), f.Picture1.Top());
        f.ColourMode = false;
        press(f, Left, 30, 30);
        const Colour cyan = packColour(0, 255, 255);
        EXPECT_EQ(f.Picture1.Point(30, 30), cyan);
        EXPECT_EQ(f.Picture1.Point(21, 21), cyan); // the row next to the outline too
        EXPECT_EQ(f.Picture1.Point(5, 5), colours::White);
        EXPECT_FALSE(f.Picture1.AutoRedraw());
        // Moves and releases do nothing while a texture is chosen.
        const QImage textured = f.Picture1.Image();
        f.Picture1_MouseMove(Left, 0, 5, 5);
        f.Picture1_MouseUp(Left, 0, 5, 5);
        EXPECT_EQ(f.Picture1.Image(), textured);
        EXPECT_EQ(screenOf(f.Picture1), textured.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(QPointF(f.Picture1.Left(), f.Picture1.Top()), place);
        f.Command6_Click();
        EXPECT_EQ(f.Picture1.Image(), before);
    }
}

TEST(CanvasFill, ARealPressOnTheCanvasChangesTheSavedPage) {
    CanvasBook fixture;
    OpenBook open(fixture.book);
    Form1& f = open.form;
    f.Show();
    QTest::mouseClick(widgetOf(f.Picture1), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_TRUE(f.PageModified);
    f.SavePageIfModified(false);
    const QImage saved(fixture.book.file(QStringLiteral("dibujos/casa/1.bmp")));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(test::pixelAt(saved, 30, 30), 0xFF0000u); // red
    EXPECT_EQ(test::pixelAt(saved, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(test::pixelAt(saved, 20, 30), 0u);
}

TEST(CanvasStrokes, PencilDrawsWithTheLeftButtonAloneAfterThePressDot) {
    const struct {
        int pressButton, moveButtons;
        bool segment;
    } cases[] = {{Left, Left, true},
                 {Right, Right, false},
                 {Middle, Middle, false},
                 {Left, Left | Right, false},
                 {Right, Left, true}};
    for (const auto& c : cases) {
        CanvasBook fixture;
        OpenBook open(fixture.book);
        Form1& f = open.form;
        f.Image2_Click(1);
        press(f, c.pressButton, 70, 65);
        f.Picture1_MouseMove(c.moveButtons, 0, 95, 65);
        f.Picture1_MouseUp(c.pressButton, 0, 95, 65);
        // The press dot, 4 pixels wide, whatever the button.
        EXPECT_EQ(f.Picture1.Point(70, 65), colours::Red) << c.pressButton;
        EXPECT_EQ(f.Picture1.Point(69, 64), colours::Red) << c.pressButton;
        EXPECT_EQ(f.Picture1.Point(70, 69), colours::White) << c.pressButton;
        EXPECT_EQ(f.Picture1.Point(85, 65) == colours::Red, c.segment)
            << c.pressButton << " " << c.moveButtons;
        EXPECT_TRUE(f.PageModified);
        EXPECT_FALSE(f.Picture1.AutoRedraw());
        // One undo takes back the whole stroke, its press dot included.
        f.Command6_Click();
        EXPECT_EQ(f.Picture1.Point(70, 65), colours::White) << c.pressButton;
        EXPECT_EQ(f.Picture1.Point(85, 65), colours::White) << c.pressButton;
    }
}

TEST(CanvasStrokes, SegmentsLeavingThePageAreClipped) {
    CanvasBook fixture;
    OpenBook open(fixture.book);
    Form1& f = open.form;
    f.Image2_Click(1);
    press(f, Left, 90, 70);
    f.Picture1_MouseMove(Left, 0, 150, 70);  // out past the right edge
    f.Picture1_MouseMove(Left, 0, -40, 75);  // across the whole page, outside to outside
    f.Picture1_MouseMove(Left, 0, -60, -30); // outside only
    EXPECT_EQ(f.Picture1.Point(99, 70), colours::Red);
    EXPECT_EQ(f.Picture1.Point(0, 75), colours::Red);
    EXPECT_EQ(f.Picture1.Point(50, 73), colours::Red);
    EXPECT_EQ(f.Picture1.Image().size(), QSize(100, 80));
}

TEST(CanvasStrokes, LineShowsARubberBandAndCommitsOnceOnRelease) {
    CanvasBook fixture;
    OpenBook open(fixture.book);
    Form1& f = open.form;
    f.Image2_Click(2);
    const QImage page = f.Picture1.Image();
    press(f, Left, 10, 70);
    EXPECT_EQ(f.Picture1.Image(), page); // the press draws nothing
    f.Picture1_MouseMove(Left, 0, 90, 70);
    EXPECT_EQ(f.Picture1.Image(), page); // the band is on the screen only
    EXPECT_EQ(test::pixelAt(screenOf(f.Picture1), 50, 70), 0xFF0000u);
    f.Picture1_MouseMove(Left, 0, 90, 10);
    EXPECT_EQ(test::pixelAt(screenOf(f.Picture1), 50, 70), 0xFFFFFFu); // the old band is gone
    f.Picture1_MouseUp(Left, 0, 10, 5);
    // Committed from the press point to the release point, nothing else.
    EXPECT_EQ(f.Picture1.Point(10, 40), colours::Red);
    EXPECT_EQ(f.Picture1.Point(50, 70), colours::White);
    EXPECT_EQ(f.Picture1.Point(50, 40), colours::White);
    EXPECT_EQ(screenOf(f.Picture1), f.Picture1.Image().convertToFormat(QImage::Format_RGB32));
    f.Command6_Click(); // one copy for the whole line
    EXPECT_EQ(f.Picture1.Image(), page);

    // A press and release in place leaves a dot; a right drag nothing more.
    press(f, Left, 80, 10);
    f.Picture1_MouseUp(Left, 0, 80, 10);
    EXPECT_EQ(f.Picture1.Point(80, 10), colours::Red);
    const QImage dotted = f.Picture1.Image();
    press(f, Right, 70, 70);
    f.Picture1_MouseMove(Right, 0, 90, 75);
    f.Picture1_MouseUp(Right, 0, 90, 75);
    EXPECT_EQ(f.Picture1.Image(), dotted);
    EXPECT_EQ(screenOf(f.Picture1), dotted.convertToFormat(QImage::Format_RGB32));
}

TEST(CanvasPan, DragMovesTheCanvasByTheDisplacementInTwips) {
    CanvasBook fixture;
    OpenBook open(fixture.book);
    Form1& f = open.form;
    f.Image2_Click(3);
    const float left = f.Picture1.Left(), top = f.Picture1.Top();
    const QImage page = f.Picture1.Image();
    press(f, Left, 10, 10.4f);
    f.Picture1_MouseMove(Right, 0, 40, 40); // right drags do not move it
    EXPECT_EQ(f.Picture1.Left(), left);
    f.Picture1_MouseMove(Left, 0, 20, 15);
    EXPECT_FLOAT_EQ(f.Picture1.Left(), left + 150);
    EXPECT_FLOAT_EQ(f.Picture1.Top(), top + 75);
    f.Picture1_MouseMove(Left, 0, -400, 10); // no bounds
    EXPECT_FLOAT_EQ(f.Picture1.Left(), left + 150 - 6150);
    f.Picture1_MouseUp(Left, 0, -400, 10);
    EXPECT_EQ(f.Picture1.Image(), page);
    EXPECT_FALSE(f.PageModified);
}

TEST(ToolBar, ZoomStepsSizeAndCentreAStillCopy) {
    CanvasBook fixture;
    OpenBook open(fixture.book);
    Form1& f = open.form;
    ASSERT_FLOAT_EQ(f.BaseViewWidth, 1500); // a 100 x 80 page
    ASSERT_FLOAT_EQ(f.BaseViewHeight, 1200);
    // Tools clicked in turn, and the zoomed view's size after each.
    const struct {
        int tool;
        double width;
        int height;
        bool zoomed;
    } steps[] = {
        {4, 1350, 1080, true},   {4, 1215, 972, true},     {1, 1215, 972, false},
        {5, 1336.5, 1069, true}, {0, 1336.5, 1069, false}, {5, 1470.15, 1176, true},
    };
    for (const auto& s : steps) {
        f.Image2_Click(s.tool);
        EXPECT_FLOAT_EQ(static_cast<float>(f.ZoomWidth), static_cast<float>(s.width)) << s.tool;
        EXPECT_EQ(f.ZoomHeight, s.height) << s.tool;
        EXPECT_EQ(f.Image3.Visible(), s.zoomed);
        EXPECT_EQ(f.Picture1.Visible(), !s.zoomed);
        EXPECT_FALSE(f.ZoomFromBase);
        if (s.zoomed) {
            EXPECT_FLOAT_EQ(f.Image3.Width(), static_cast<float>(s.width));
            EXPECT_FLOAT_EQ(f.Image3.Height(), static_cast<float>(s.height));
            const long dx = roundHalfEven(f.Picture5.Width() - f.Image3.Width());
            EXPECT_FLOAT_EQ(f.Image3.Left(), static_cast<float>(dx / 2));
        }
    }
    // A still copy: later changes of the canvas do not reach it.
    const QImage shown = f.Image3.Picture();
    EXPECT_EQ(shown, f.Picture1.Image());
    setColour(f, colours::Green);
    f.Picture1.setAutoRedraw(true);
    f.Picture1.PSet(5, 5, colours::Green);
    EXPECT_EQ(f.Image3.Picture(), shown);
    // Clicking the view brings the canvas back where it was; placing the
    // canvas again starts the next step from its own size.
    const float left = f.Picture1.Left();
    f.Image3_Click();
    EXPECT_TRUE(f.Picture1.Visible());
    EXPECT_FALSE(f.Image3.Visible());
    EXPECT_EQ(f.Picture1.Left(), left);
    press(f, Left, 30, 30); // a zoom tool is current: nothing happens
    EXPECT_EQ(f.Picture1.Point(30, 30), colours::White);
    f.CentreCanvas();
    f.Image2_Click(5);
    EXPECT_FLOAT_EQ(static_cast<float>(f.ZoomWidth), 1650);
    EXPECT_EQ(f.ZoomHeight, 1320);
}

// However often the child zooms in, the view grows to what the window can
// show and stays there; under the sanitizers any overflow on the way stops
// the test.
TEST(ToolBar, TwoHundredZoomInsStopAtTheLargestViewAndZoomOutAgain) {
    CanvasBook fixture;
    OpenBook open(fixture.book);
    Form1& f = open.form;
    for (int click = 0; click < 200; ++click)
        f.Image2_Click(5);
    EXPECT_DOUBLE_EQ(f.ZoomWidth, f.Image3.largestWidth());
    EXPECT_EQ(f.ZoomHeight, static_cast<std::int32_t>(f.Image3.largestHeight()));
    EXPECT_EQ(widgetOf(f.Image3)->width(), QWIDGETSIZE_MAX);
    EXPECT_EQ(widgetOf(f.Image3)->height(), QWIDGETSIZE_MAX);
    const QImage shown = widgetOf(f.Picture5)->grab().toImage();
    EXPECT_FALSE(shown.isNull());
    f.Image2_Click(4);
    EXPECT_LT(f.ZoomWidth, f.Image3.largestWidth());
    EXPECT_LT(f.ZoomHeight, f.Image3.largestHeight());
    f.Image3_Click();
    EXPECT_TRUE(f.Picture1.Visible());
}

std::string iconsShown(Form1& f) {
    std::string s;
    for (auto& icon : f.Image2)
        s += icon->Visible() ? '1' : '0';
    return s;
}

TEST(ToolBar, ClicksHideTheChosenIconAndPlaceItsAnimation) {
    // Row: the click, then icons shown, brush box shown, animation at the
    // icon (else at 10, 10).
    const struct {
        bool small;
        int tool;
        const char* icons;
        bool brushBox;
        bool atIcon;
    } steps[] = {
        {false, 1, "101111", true, true},  {false, 3, "111011", false, true},
        {false, 4, "111111", true, false}, {false, 2, "110111", true, true},
        {false, 5, "111111", true, false}, {false, 0, "011111", false, true},
        {true, 1, "101000", true, true},   {true, 2, "110000", true, true},
        {true, 0, "011000", false, true},
    };
    for (bool small : {false, true}) {
        CanvasBook fixture;
        if (small) // sorts before "casa": drawing 0 is a small one
            fixture.book.addDrawing(QStringLiteral("apeque"), 1);
        OpenBook open(fixture.book);
        Form1& f = open.form;
        ASSERT_EQ(f.SmallMode, small);
        for (const auto& s : steps) {
            if (s.small != small)
                continue;
            f.ColourMode = false;
            f.TextureChosen = true;
            f.Image2_Click(s.tool);
            EXPECT_EQ(iconsShown(f), s.icons) << s.tool;
            EXPECT_EQ(f.Picture4.Visible(), s.brushBox) << s.tool;
            EXPECT_EQ(f.CurrentTool, s.tool);
            EXPECT_TRUE(f.ColourMode);
            EXPECT_FALSE(f.TextureChosen);
            EXPECT_EQ(f.LastToolIndex, small ? 2 : 5);
            EXPECT_TRUE(f.Marchoso1.Visible());
            EXPECT_TRUE(f.Marchoso1.File().endsWith(book::layout::toolAnimationFile(s.tool)));
            const ImageBox& icon = *f.Image2[static_cast<size_t>(s.tool)];
            EXPECT_FLOAT_EQ(f.Marchoso1.Left(), s.atIcon ? icon.Left() : 10) << s.tool;
            EXPECT_FLOAT_EQ(f.Marchoso1.Top(), s.atIcon ? icon.Top() : 10) << s.tool;
        }
    }
}

TEST(BrushWidth, ClicksWidenThePenAndDotTheScreenOnly) {
    CanvasBook fixture;
    OpenBook open(fixture.book);
    Form1& f = open.form;
    f.Image2_Click(1); // shows the box
    ASSERT_TRUE(f.Picture4.Visible());
    const QImage startUp = f.Picture4.Image();
    const QImage startUpScreen = screenOf(f.Picture4);
    // The centre of the dot, in pixels of the widget (the box has a border).
    const int cx = static_cast<int>(f.Picture4.Width() / 2 - 20) / 15 + 1;
    const int cy = static_cast<int>(f.Picture4.Height() / 2 - 20) / 15 + 1;
    ASSERT_EQ(test::pixelAt(startUpScreen, cx, cy), 0xFF0000u); // the red start-up dot
    setColour(f, 0xFF0000);                                     // blue
    f.Picture4_Click();
    EXPECT_EQ(f.BrushWidth, 4);
    EXPECT_EQ(f.Picture1.DrawWidth(), 4);
    EXPECT_EQ(test::pixelAt(screenOf(f.Picture4), cx, cy), 0x0000FFu);
    EXPECT_EQ(f.Picture4.Image(), startUp);
    // Hidden and shown again, the box shows its start-up picture.
    f.Image2_Click(0);
    f.Image2_Click(2);
    EXPECT_EQ(screenOf(f.Picture4), startUpScreen);
    // The 20th click wraps to 1 and wipes the dots.
    f.Picture4_Click();
    for (int click = 2; click < 20; ++click)
        f.Picture4_Click();
    EXPECT_EQ(f.BrushWidth, 1);
    EXPECT_EQ(f.Picture1.DrawWidth(), 1);
    const QImage wrapped = screenOf(f.Picture4);
    EXPECT_EQ(test::pixelAt(wrapped, cx, cy), 0x0000FFu);         // the new one-pixel dot
    EXPECT_EQ(test::pixelAt(wrapped, cx + 3, cy + 3), 0x00FF00u); // the green disc again
}

} // namespace
} // namespace binimus

namespace binimus {
namespace {

// The box's fills take the point in its own scale and change only the
// persistent image; a large fill gives the pointer back when done.
TEST(PictureBoxFill, FillsAtAPointInTheBoxScaleAndRestoresThePointer) {
    QWidget window;
    PictureBox box{containerOn(&window), BorderStyle::Single};
    box.setAutoSize(true);
    box.setPicture(boxedPage());
    box.setFillColor(colours::Green);
    // Twips: 450, 450 is pixel 30, 30 inside the outline.
    EXPECT_EQ(box.FillSurface(450, 450), QRect(21, 21, 39, 29));
    EXPECT_EQ(box.Point(450, 450), colours::Green);
    EXPECT_EQ(box.Point(75, 75), colours::White);
    EXPECT_TRUE(box.FillSurface(450, 450).isEmpty()); // already green
    box.setFillColor(colours::Red);
    EXPECT_EQ(box.FillBorder(75, 75, colours::Black), QRect(0, 0, 100, 80));
    EXPECT_EQ(box.Point(75, 75), colours::Red);
    EXPECT_EQ(box.Point(450, 450), colours::Green); // inside the outline: not reached
    QImage sample(3, 2, QImage::Format_RGB32);
    sample.fill(Qt::blue);
    sample.setPixel(1, 0, qRgb(255, 255, 0));
    box.FillTexture(450, 450, sample);
    EXPECT_EQ(box.Point(31 * 15, 30 * 15), packColour(255, 255, 0)); // 31 mod 3, 30 mod 2
    EXPECT_EQ(box.Point(30 * 15, 30 * 15), packColour(0, 0, 255));

    QImage large(2048, 2048, QImage::Format_RGB32);
    large.fill(Qt::white);
    box.setScaleMode(ScaleMode::Pixels);
    box.setPicture(large);
    EXPECT_EQ(box.FillSurface(5, 5), QRect(0, 0, 2048, 2048));
    EXPECT_EQ(box.Point(2047, 2047), colours::Red);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace binimus
