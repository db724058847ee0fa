#include "book_layout.h"
#include "gif_writer.h"
#include "open_book.h"
#include "widget_access.h"

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

// The standard book with three textures and the zoom tools' animations
// (150 x 150 frames, as large as the shipped ones).
struct ClickBook {
    ClickBook() {
        book.makeStandard();
        book.writeGif(QStringLiteral("texturas/b.gif"), QSize(20, 20), Qt::magenta);
        book.writeGif(QStringLiteral("texturas/c.gif"), QSize(20, 20), Qt::yellow);
        for (int tool : {4, 5}) {
            std::vector<gif::GifFrame> frames;
            for (QColor colour : {QColor(Qt::gray), QColor(Qt::darkGray)}) {
                QImage frame(150, 150, QImage::Format_RGB32);
                frame.fill(colour);
                frames.push_back({frame, 10});
            }
            EXPECT_TRUE(
                gif::writeGif(book.path() + book::layout::toolAnimationFile(tool), frames, true));
        }
    }
    FixtureBook book;
};

// The book's window on the screen, pressed as the system presses it: the
// events go to whatever control lies under the point.
struct ShownBook {
    explicit ShownBook(const FixtureBook& book) : open(book) {
        open.form.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window()));
    }
    QWindow* window() { return widgetOf(open.form.window())->windowHandle(); }
    QPoint centreOf(const Control& control) const {
        const QWidget* widget = widgetOf(control);
        return widget->mapTo(widget->window(), widget->rect().center());
    }
    OpenBook open;
};

// A child's double-click acts as one click wherever a press does something:
// on a picture box or an image control the second press is the double-click.
TEST(DoubleClick, ActsAsOneClickOnTheTextureSampleAZoomToolTheCanvasTheBrushAndASwatch) {
    struct Case {
        const char* name;
        std::function<void(Form1&)> before;
        std::function<const Control&(Form1&)> control;
        std::function<double(Form1&)> count;
    };
    const auto nothing = [](Form1&) {};
    const Case cases[] = {
        {"the texture sample, not yet chosen", nothing,
         [](Form1& f) -> const Control& { return f.Picture7; },
         [](Form1& f) { return f.TextureIndex; }},
        {"the texture sample, chosen",
         [](Form1& f) {
             f.Picture7_MouseDown({1, 0, 10, 10});
         },
         [](Form1& f) -> const Control& { return f.Picture7; },
         [](Form1& f) { return f.TextureIndex; }},
        {"the zoom-in tool", nothing, [](Form1& f) -> const Control& { return *f.Image2[5]; },
         [](Form1& f) { return f.ZoomWidth; }},
        {"the canvas with the bucket", nothing,
         [](Form1& f) -> const Control& { return f.Picture1; },
         [](Form1& f) { return f.UndoSlot; }},
        {"the brush box", [](Form1& f) { f.Picture4.setVisible(true); },
         [](Form1& f) -> const Control& { return f.Picture4; },
         [](Form1& f) { return f.BrushWidth; }},
        {"a swatch", nothing, [](Form1& f) -> const Control& { return *f.Picture2[3]; },
         [](Form1& f) { return f.cues().beeps(); }},
    };
    for (const Case& c : cases) {
        double change[2] = {};
        for (const bool twice : {false, true}) {
            ClickBook fixture;
            ShownBook shown(fixture.book);
            Form1& f = shown.open.form;
            c.before(f);
            const double before = c.count(f);
            const QPoint at = shown.centreOf(c.control(f));
            if (twice)
                QTest::mouseDClick(shown.window(), Qt::LeftButton, {}, at);
            else
                QTest::mouseClick(shown.window(), Qt::LeftButton, {}, at);
            change[twice] = c.count(f) - before;
        }
        EXPECT_EQ(change[true], change[false]) << c.name;
    }
}

// A zoom tool's animation plays near the window's corner, over the first
// colours of the palette: a press there still picks the colour beneath.
TEST(ToolAnimation, LetsAPressThroughToThePaletteBeneath) {
    ClickBook fixture;
    fixture.book.writeBmp(book::layout::LargePaletteFile.mid(1), QSize(90, 400), Qt::blue);
    ShownBook shown(fixture.book);
    Form1& f = shown.open.form;
    f.Image2_Click(4);
    ASSERT_TRUE(f.Marchoso1.Visible());
    const QWidget* animation = widgetOf(f.Marchoso1);
    const QWidget* palette = widgetOf(f.Picture6);
    const QRect overAnimation(animation->mapTo(animation->window(), QPoint(0, 0)),
                              animation->size());
    const QRect overPalette(palette->mapTo(palette->window(), QPoint(0, 0)), palette->size());
    const QRect both = overAnimation.intersected(overPalette);
    ASSERT_FALSE(both.isEmpty()) << "the animation covers part of the palette";

    const int cues = f.cues().beeps();
    QTest::mouseClick(shown.window(), Qt::LeftButton, {}, both.center());
    EXPECT_EQ(f.PickedColour, packColour(0, 0, 255));
    EXPECT_EQ(f.cues().beeps(), cues + 1); // the pick's cue (a beep: no sound file)
    EXPECT_TRUE(f.Marchoso1.Visible());    // the animation plays on
}

} // namespace
} // namespace binimus
