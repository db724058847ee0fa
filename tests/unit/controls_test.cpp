#include "animation_control.h"
#include "control.h"
#include "fixture_book.h"
#include "gif_writer.h"
#include "image_box.h"
#include "picture_box.h"
#include "platform_error.h"
#include "widget_access.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace binimus {
namespace {

using test::FixtureBook;

// Three frames of 20 ms (the last one lastDelayCs hundredths), marked to loop for ever.
QString writeLoopingGif(const FixtureBook& book, int lastDelayCs = 2) {
    std::vector<content::GifFrame> frames;
    for (QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QImage frame(12, 10, QImage::Format_RGB32);
        frame.fill(colour);
        frames.push_back({frame, colour == Qt::blue ? lastDelayCs : 2});
    }
    const QString path = book.file(QStringLiteral("loop.gif"));
    EXPECT_TRUE(content::writeGif(path, frames, true));
    return path;
}

TEST(AnimationControl, PlayOnceEndsALoopingGifAfterItsLastFrameHadItsTime) {
    FixtureBook book;
    const QString path = writeLoopingGif(book, 100); // the last frame stays a second
    QWidget window;
    AnimationControl animation{containerOn(&window)};
    animation.setPlayOnce(true);
    int ends = 0;
    animation.onGifEnd = [&] { ++ends; };
    animation.setFile(path);
    EXPECT_EQ(animation.Width(), 12 * 15.0f); // takes the frames' size
    EXPECT_EQ(animation.Height(), 10 * 15.0f);

    // The last frame is on screen for its whole delay before the run ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return animation.currentFrame() == 2; }, 3000));
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(animation.isPlaying());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends > 0; }, 3000));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.currentFrame(), 2); // it stops on the last frame

    // Shown again, it plays again from the first frame, and ends once more
    // only when that run is complete.
    animation.setVisible(false);
    animation.setVisible(true);
    EXPECT_EQ(animation.currentFrame(), 0);
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends == 2; }, 5000));
    EXPECT_EQ(animation.currentFrame(), 2);
}

TEST(AnimationControl, LoopsWhenNotPlayingOnceAndShowsNothingForABadFile) {
    FixtureBook book;
    const QString path = writeLoopingGif(book);
    QWidget window;
    AnimationControl animation{containerOn(&window)};
    int ends = 0;
    animation.onGifEnd = [&] { ++ends; };
    animation.setFile(path);
    // It comes back to the first frame after the last: it loops.
    ASSERT_TRUE(QTest::qWaitFor([&] { return animation.currentFrame() == 2; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return animation.currentFrame() == 0; }, 3000));
    EXPECT_TRUE(animation.isPlaying());
    EXPECT_EQ(ends, 0);

    animation.setFile(book.file(QStringLiteral("missing.gif")));
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.File(), book.file(QStringLiteral("missing.gif")));
}

// The control holds at most the frame shown and the decoder's working frame,
// whatever the file announces; an animation over the limit shows its first
// frame, and a single frame over it shows nothing.
TEST(AnimationControl, DecodesNoMoreThanItsLimitWhateverTheFileAnnounces) {
    FixtureBook book;
    const QString looping = writeLoopingGif(book);
    // 14 KB that announce 600 frames of 2000 x 2000: 9.6 GB if kept.
    book.writeText(QStringLiteral("many.gif"), test::manyFramesGif(2000, 600));
    // One frame of 4000 x 4000: 64 MB, over the limit by itself.
    book.writeText(QStringLiteral("huge.gif"), test::manyFramesGif(4000, 1));
    const struct {
        const char* what;
        QString file;
        bool playing;
        int frame;
        QSize size; // pixels; empty: nothing shown
    } cases[] = {
        {"small looping animation", looping, true, 0, QSize(12, 10)},
        {"many large frames", book.file(QStringLiteral("many.gif")), false, 0, QSize(2000, 2000)},
        {"one frame over the limit", book.file(QStringLiteral("huge.gif")), false, -1, QSize()},
    };
    for (const auto& c : cases) {
        QWidget window;
        AnimationControl animation{containerOn(&window)};
        animation.setFile(c.file);
        EXPECT_EQ(animation.isPlaying(), c.playing) << c.what;
        EXPECT_EQ(animation.currentFrame(), c.frame) << c.what;
        EXPECT_LE(animation.decodedBytes(), AnimationControl::MaxDecodedBytes) << c.what;
        if (c.size.isEmpty()) {
            EXPECT_EQ(animation.decodedBytes(), 0) << c.what;
            continue;
        }
        EXPECT_EQ(animation.Width(), static_cast<float>(c.size.width() * 15)) << c.what;
        const qint64 frame = qint64{c.size.width()} * c.size.height() * 4;
        // A playing animation also keeps the decoder's working frame.
        EXPECT_EQ(animation.decodedBytes(), c.playing ? 2 * frame : frame) << c.what;
    }
}

TEST(AnimationControl, AHiddenAnimationStopsAndPlaysAgainWhenShown) {
    FixtureBook book;
    const QString path = writeLoopingGif(book);
    QWidget window;
    AnimationControl animation{containerOn(&window)};
    animation.setFile(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return animation.currentFrame() == 2; }, 3000));
    animation.setVisible(false);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.decodedBytes(), 12 * 10 * 4); // the decoder is let go
    // A file set while hidden takes its size but plays only once shown.
    animation.setFile(path);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.currentFrame(), 0);
    animation.setVisible(true);
    EXPECT_TRUE(animation.isPlaying());
    // It runs through its frames again and starts over (it loops for ever).
    ASSERT_TRUE(QTest::qWaitFor([&] { return animation.currentFrame() == 2; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return animation.currentFrame() == 0; }, 3000));
    EXPECT_TRUE(animation.isPlaying());
}

TEST(Control, RefusesANegativeSizeAndKeepsItsOwn) {
    QWidget window;
    PictureBox box{containerOn(&window), BorderStyle::None};
    box.setWidth(300);
    box.setHeight(150);
    EXPECT_THROW(box.setWidth(-1), PlatformError);
    EXPECT_THROW(box.setHeight(-0.5f), PlatformError);
    EXPECT_EQ(box.Width(), 300);
    EXPECT_EQ(box.Height(), 150);
    EXPECT_EQ(widgetOf(box)->size(), QSize(20, 10)); // 15 twips a pixel
}

// Twips become pixels rounded to the nearest, halves to even: 337.5 twips
// are 22.5 pixels (22), 562.5 twips 37.5 pixels (38).
TEST(Control, PixelSizesAreRoundedHalvesToEven) {
    const struct {
        float twips;
        int pixels;
    } cases[] = {{300, 20}, {337.5f, 22}, {562.5f, 38}, {7.4f, 0}, {7.6f, 1}, {22.6f, 2}};
    QWidget window;
    PictureBox box{containerOn(&window), BorderStyle::None};
    for (const auto& c : cases) {
        box.setWidth(c.twips);
        box.setHeight(c.twips);
        box.setLeft(c.twips);
        EXPECT_EQ(widgetOf(box)->size(), QSize(c.pixels, c.pixels)) << c.twips;
        EXPECT_EQ(widgetOf(box)->x(), c.pixels) << c.twips;
        EXPECT_EQ(box.Image().size(), QSize(c.pixels, c.pixels)) << c.twips;
    }
}

TEST(PictureBox, DrawsOnThePersistentImageOnlyWithAutoRedraw) {
    QWidget window;
    PictureBox box{containerOn(&window), BorderStyle::None};
    box.setScaleMode(ScaleMode::Pixels);
    box.setAutoSize(true);
    QImage page(10, 8, QImage::Format_RGB32);
    page.fill(Qt::white);
    box.setPicture(page);
    EXPECT_EQ(box.Width(), 150);
    EXPECT_EQ(box.Image().size(), QSize(10, 8));

    box.setAutoRedraw(false);
    box.PSet(2, 2, colours::Red);
    EXPECT_EQ(box.Point(2, 2), colours::White); // screen only
    box.setAutoRedraw(true);
    box.PSet(3, 3, colours::Red);
    EXPECT_EQ(box.Point(3, 3), colours::Red);
    EXPECT_EQ(box.Point(10, 0), InvalidColour);
    EXPECT_EQ(box.Point(-1, 0), InvalidColour);

    // On the screen the overlay shows until a refresh wipes it.
    QImage shown = widgetOf(box)->grab().toImage();
    EXPECT_EQ(shown.pixel(2, 2) & 0xFFFFFF, 0xFF0000u);
    box.Refresh();
    shown = widgetOf(box)->grab().toImage();
    EXPECT_EQ(shown.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown.pixel(3, 3) & 0xFFFFFF, 0xFF0000u);
}

TEST(PictureBox, RefreshWipesEveryScreenOnlyStrokeSinceTheLastRefresh) {
    QWidget window;
    PictureBox box{containerOn(&window), BorderStyle::Single};
    box.setScaleMode(ScaleMode::Pixels);
    box.setAutoSize(true);
    QImage page(40, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    box.setPicture(page);
    box.setDrawWidth(3);
    box.Line(2, 2, 10, 2, colours::Red);
    box.Line(30, 20, 30, 28, colours::Green);
    auto shownAt = [&](int x, int y) {
        return widgetOf(box)->grab().toImage().pixel(x + 1, y + 1) & 0xFFFFFF; // inside the border
    };
    EXPECT_EQ(shownAt(6, 2), 0xFF0000u);
    EXPECT_EQ(shownAt(30, 24), 0x00FF00u);
    box.Refresh();
    EXPECT_EQ(shownAt(6, 2), 0xFFFFFFu);
    EXPECT_EQ(shownAt(30, 24), 0xFFFFFFu);
    // A stroke drawn after the refresh shows until the next one.
    box.Line(5, 10, 5, 20, colours::Red);
    EXPECT_EQ(shownAt(5, 15), 0xFF0000u);
    box.Refresh();
    EXPECT_EQ(shownAt(5, 15), 0xFFFFFFu);
    EXPECT_EQ(box.Point(5, 15), colours::White);
}

// Thick screen-only drawing leaves no mark once refreshed: what the screen
// shows is the persistent image again, pixel for pixel.
TEST(PictureBox, RefreshAfterThickDrawingShowsThePersistentImageExactly) {
    struct Case {
        const char* name;
        int pen;
        std::function<void(PictureBox&)> draw;
        QPoint onStroke;
    };
    const Case cases[] = {
        {"line, pen 3", 3, [](PictureBox& b) { b.Line(5, 5, 40, 5, colours::Red); }, {40, 5}},
        {"diagonal, pen 9", 9, [](PictureBox& b) { b.Line(3, 3, 50, 37, colours::Red); }, {53, 37}},
        {"dot, pen 12", 12, [](PictureBox& b) { b.PSet(20, 20, colours::Red); }, {25, 20}},
        {"circle, pen 4", 4, [](PictureBox& b) { b.Circle(30, 20, 12, colours::Red); }, {30, 33}},
        {"line past the edge, pen 9",
         9,
         [](PictureBox& b) { b.Line(-10, 20, 70, 20, colours::Red); },
         {59, 24}},
    };
    for (const Case& c : cases) {
        QWidget window;
        PictureBox box{containerOn(&window), BorderStyle::Sunken};
        box.setScaleMode(ScaleMode::Pixels);
        box.setAutoSize(true);
        QImage page(60, 45, QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setPixel(0, 0, qRgb(0, 0, 255));
        box.setPicture(page);
        box.setDrawWidth(c.pen);
        box.setAutoRedraw(true);
        box.Line(0, 44, 59, 44, colours::Green); // persistent drawing stays
        box.setAutoRedraw(false);
        c.draw(box);
        const QImage before = widgetOf(box)->grab().toImage();
        EXPECT_EQ(before.pixel(c.onStroke + QPoint(2, 2)) & 0xFFFFFF, 0xFF0000u)
            << c.name << ": the screen shows the stroke's far edge";
        box.Refresh();
        const QImage shown = widgetOf(box)
                                 ->grab()
                                 .toImage()
                                 .copy(2, 2, 60, 45)
                                 .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, box.Image().convertToFormat(QImage::Format_RGB32)) << c.name;
    }
}

TEST(PictureBox, APictureLiesClippedAtTheTopLeftOnTheBackground) {
    QWidget window;
    PictureBox box{containerOn(&window), BorderStyle::None};
    box.setWidth(20 * 15);
    box.setHeight(20 * 15);
    box.setBackColor(colours::White);
    QImage small(5, 30, QImage::Format_RGB32);
    small.fill(Qt::blue);
    box.setPicture(small);
    EXPECT_EQ(box.Image().size(), QSize(20, 20)); // no auto-size: the box keeps its size
    EXPECT_EQ(box.Point(4, 19 * 15), packColour(0, 0, 255));
    EXPECT_EQ(box.Point(5 * 15, 0), colours::White);
}

// A box that nothing has read or drawn on paints its picture straight onto
// its background; the screen must show exactly the persistent image that a
// first read makes, before and after the box grows.
TEST(PictureBox, ABoxNeverDrawnOnShowsItsPersistentImage) {
    QWidget window;
    PictureBox box{containerOn(&window), BorderStyle::Sunken};
    box.setBackColor(colours::Yellow);
    QImage icon(6, 30, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int y = 0; y < 30; ++y)
        icon.setPixel(y % 6, y, qRgb(0, 0, 255));
    box.setPicture(icon);
    for (int side : {14, 40}) {
        box.setWidth(static_cast<float>(side * 15));
        box.setHeight(static_cast<float>(side * 15));
        const QImage shown = widgetOf(box)->grab().toImage().copy(2, 2, side - 4, side - 4);
        const QImage image = box.Image();
        ASSERT_EQ(image.size(), shown.size()) << side;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF, image.pixel(x, y) & 0xFFFFFF)
                    << side << ": " << x << "," << y;
        box.setPicture(icon); // unread again
    }
}

TEST(PictureBox, ChildrenLieInsideTheBorder) {
    QWidget window;
    PictureBox frame{containerOn(&window), BorderStyle::Single};
    PictureBox inner{frame, BorderStyle::None};
    inner.setLeft(30);
    inner.setTop(-15);
    EXPECT_EQ(widgetOf(inner)->pos(), QPoint(3, 0)); // 1-pixel border + 2, -1
}

// What a press and a release on a control report: the position in the
// control's scale from its inner area, the button and shift codes, and
// whether they make a click.
TEST(MouseInput, ControlsReportPositionButtonShiftAndClicks) {
    struct Case {
        const char* name;
        BorderStyle border;
        ScaleMode mode;
        QPoint press, release; // widget pixels
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        float x, y; // expected, in the control's scale
        int buttonCode, shift;
        bool click;
    };
    const Case cases[] = {
        {"twips, no border",
         BorderStyle::None,
         ScaleMode::Twips,
         {10, 4},
         {10, 4},
         Qt::LeftButton,
         Qt::NoModifier,
         150,
         60,
         1,
         0,
         true},
        {"pixels, single border",
         BorderStyle::Single,
         ScaleMode::Pixels,
         {10, 4},
         {12, 5},
         Qt::RightButton,
         Qt::ShiftModifier,
         9,
         3,
         2,
         1,
         true},
        {"twips, sunken border",
         BorderStyle::Sunken,
         ScaleMode::Twips,
         {2, 2},
         {2, 2},
         Qt::MiddleButton,
         Qt::ControlModifier | Qt::AltModifier,
         0,
         0,
         4,
         6,
         true},
        {"on the border",
         BorderStyle::Sunken,
         ScaleMode::Pixels,
         {0, 1},
         {0, 1},
         Qt::LeftButton,
         Qt::NoModifier,
         -2,
         -1,
         1,
         0,
         true},
        {"released outside",
         BorderStyle::None,
         ScaleMode::Pixels,
         {5, 5},
         {45, 5},
         Qt::LeftButton,
         Qt::NoModifier,
         5,
         5,
         1,
         0,
         false},
        {"fourth button",
         BorderStyle::None,
         ScaleMode::Pixels,
         {5, 5},
         {5, 5},
         Qt::BackButton,
         Qt::NoModifier,
         5,
         5,
         0,
         0,
         true},
    };
    for (const Case& c : cases) {
        QWidget window;
        PictureBox box{containerOn(&window), c.border};
        box.setScaleMode(c.mode);
        box.setWidth(40 * 15);
        box.setHeight(30 * 15);
        std::vector<MouseEvent> downs, ups;
        int clicks = 0;
        box.onMouseDown = [&](const MouseEvent& e) { downs.push_back(e); };
        box.onMouseUp = [&](const MouseEvent& e) { ups.push_back(e); };
        box.onClick = [&] { ++clicks; };
        QTest::mousePress(widgetOf(box), c.button, c.modifiers, c.press);
        QTest::mouseRelease(widgetOf(box), c.button, c.modifiers, c.release);
        ASSERT_EQ(downs.size(), 1u) << c.name;
        ASSERT_EQ(ups.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(downs[0].x, c.x) << c.name;
        EXPECT_FLOAT_EQ(downs[0].y, c.y) << c.name;
        EXPECT_EQ(downs[0].button, c.buttonCode) << c.name;
        EXPECT_EQ(downs[0].shift, c.shift) << c.name;
        EXPECT_EQ(ups[0].button, c.buttonCode) << c.name;
        EXPECT_EQ(clicks, c.click ? 1 : 0) << c.name;
    }
}

TEST(MouseInput, MovesReportTheButtonsHeldAndDoubleClicksGoWhereTheyAreHandled) {
    QWidget window;
    PictureBox box{containerOn(&window), BorderStyle::Single};
    box.setWidth(40 * 15);
    box.setHeight(30 * 15);
    std::vector<MouseEvent> moves;
    int downs = 0, doubles = 0;
    box.onMouseMove = [&](const MouseEvent& e) { moves.push_back(e); };
    box.onMouseDown = [&](const MouseEvent&) { ++downs; };
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 4), QPointF(3, 4), Qt::NoButton,
                     Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier);
    QApplication::sendEvent(widgetOf(box), &move);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].button, 3);
    EXPECT_EQ(moves[0].shift, 1);
    EXPECT_FLOAT_EQ(moves[0].x, 30); // one pixel of border, then 2 pixels of 15 twips
    EXPECT_FLOAT_EQ(moves[0].y, 45);

    // Without a double-click handler the second press is a press again.
    QTest::mouseDClick(widgetOf(box), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    const int downsWithoutHandler = downs;
    box.onDoubleClick = [&] { ++doubles; };
    QTest::mouseDClick(widgetOf(box), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(downs - downsWithoutHandler, downsWithoutHandler - 1);

    ImageBox image{containerOn(&window)};
    image.setWidth(20 * 15);
    image.setHeight(20 * 15);
    std::vector<MouseEvent> imageMoves;
    int imageClicks = 0;
    image.onMouseMove = [&](const MouseEvent& e) { imageMoves.push_back(e); };
    image.onClick = [&] { ++imageClicks; };
    QMouseEvent imageMove(QEvent::MouseMove, QPointF(2, 7), QPointF(2, 7), Qt::NoButton,
                          Qt::MiddleButton, Qt::AltModifier);
    QApplication::sendEvent(widgetOf(image), &imageMove);
    ASSERT_EQ(imageMoves.size(), 1u);
    EXPECT_EQ(imageMoves[0].button, 4);
    EXPECT_EQ(imageMoves[0].shift, 4);
    EXPECT_FLOAT_EQ(imageMoves[0].x, 30);
    EXPECT_FLOAT_EQ(imageMoves[0].y, 105);
    QTest::mouseClick(widgetOf(image), Qt::LeftButton, Qt::NoModifier, QPoint(19, 19));
    QTest::mousePress(widgetOf(image), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(widgetOf(image), Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    EXPECT_EQ(imageClicks, 1); // the release off the control is no click
}

TEST(ImageBox, TakesThePictureSizeUnlessStretched) {
    QWidget window;
    ImageBox image{containerOn(&window)};
    image.setWidth(810);
    image.setHeight(855);
    QImage picture(150, 150, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    image.setStretch(true);
    image.setPicture(picture);
    EXPECT_EQ(image.Width(), 810);
    image.setStretch(false);
    EXPECT_EQ(image.Width(), 2250);
    EXPECT_EQ(image.Height(), 2250);
}

} // namespace
} // namespace binimus
