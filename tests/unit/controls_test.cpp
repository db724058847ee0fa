#include "animation_control.h"
#include "control.h"
#include "fixture_book.h"
#include "gif_writer.h"
#include "image_box.h"
#include "picture_box.h"
#include "picture_button.h"
#include "platform_error.h"
#include "widget_access.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace binimus {
namespace {

using test::FixtureBook;

// Three frames of 20 ms (the last one lastDelayCs hundredths), marked to loop for ever.
QString writeLoopingGif(const FixtureBook& book, int lastDelayCs = 2) {
    std::vector<gif::GifFrame> frames;
    for (QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QImage frame(12, 10, QImage::Format_RGB32);
        frame.fill(colour);
        frames.push_back({frame, colour == Qt::blue ? lastDelayCs : 2});
    }
    const QString path = book.file(QStringLiteral("loop.gif"));
    EXPECT_TRUE(gif::writeGif(path, frames, true));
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

// A control that keeps its size shows a larger frame scaled down inside it,
// from its top-left corner, and a smaller one as it is; clear pixels of a
// frame show what lies beneath.
TEST(AnimationControl, KeepingItsSizeFitsLargerFramesInsideAndShowsThroughClearPixels) {
    FixtureBook book;
    QImage wide(40, 20, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    QImage small(6, 4, QImage::Format_ARGB32);
    small.fill(Qt::transparent);
    small.setPixel(0, 0, qRgb(0, 0, 255));
    const QString widePath = book.file(QStringLiteral("wide.gif"));
    const QString smallPath = book.file(QStringLiteral("small.gif"));
    ASSERT_TRUE(gif::writeGif(widePath, {{wide, 10}, {wide, 10}}, true));
    ASSERT_TRUE(gif::writeGif(smallPath, {{small, 10}, {small, 10}}, true));

    QWidget window;
    window.resize(40, 30);
    window.setAutoFillBackground(true);
    QPalette ground = window.palette();
    ground.setColor(QPalette::Window, Qt::green);
    window.setPalette(ground);
    AnimationControl animation{containerOn(&window)};
    animation.setKeepsItsSize(true);
    animation.setLeft(5 * 15.0f);
    animation.setTop(5 * 15.0f);
    animation.setWidth(10 * 15.0f);
    animation.setHeight(8 * 15.0f);
    const auto shown = [&] {
        return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };

    animation.setFile(widePath);
    EXPECT_EQ(animation.Width(), 10 * 15.0f);
    EXPECT_EQ(animation.Height(), 8 * 15.0f);
    QImage picture = shown();
    EXPECT_EQ(picture.pixel(5, 5), qRgb(255, 0, 0));   // the frame, 10 x 5 from the corner
    EXPECT_EQ(picture.pixel(14, 9), qRgb(255, 0, 0));  //
    EXPECT_EQ(picture.pixel(10, 11), qRgb(0, 255, 0)); // beneath the scaled frame
    EXPECT_EQ(picture.pixel(15, 5), qRgb(0, 255, 0));  // never outside the control
    EXPECT_EQ(picture.pixel(20, 10), qRgb(0, 255, 0));

    animation.setFile(smallPath);
    picture = shown();
    EXPECT_EQ(picture.pixel(5, 5), qRgb(0, 0, 255)); // as it is
    EXPECT_EQ(picture.pixel(6, 5), qRgb(0, 255, 0)); // a clear pixel
    EXPECT_EQ(picture.pixel(12, 10), qRgb(0, 255, 0));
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
        QPointF reported; // in the control's scale
        int buttonCode, shift;
        bool click;
    };
    using enum BorderStyle;
    using enum ScaleMode;
    // clang-format off
    const Case cases[] = {
        {.name = "twips, no border",      .border = None,    .mode = Twips,  .press = {10, 4}, .release = {10, 4}, .button = Qt::LeftButton,   .modifiers = Qt::NoModifier,                     .reported = {150, 60}, .buttonCode = 1, .shift = 0, .click = true},
        {.name = "pixels, single border", .border = Single,  .mode = Pixels, .press = {10, 4}, .release = {12, 5}, .button = Qt::RightButton,  .modifiers = Qt::ShiftModifier,                  .reported = {9, 3},    .buttonCode = 2, .shift = 1, .click = true},
        {.name = "twips, sunken border",  .border = Sunken,  .mode = Twips,  .press = {2, 2},  .release = {2, 2},  .button = Qt::MiddleButton, .modifiers = Qt::ControlModifier | Qt::AltModifier, .reported = {0, 0}, .buttonCode = 4, .shift = 6, .click = true},
        {.name = "on the border",         .border = Sunken,  .mode = Pixels, .press = {0, 1},  .release = {0, 1},  .button = Qt::LeftButton,   .modifiers = Qt::NoModifier,                     .reported = {-2, -1},  .buttonCode = 1, .shift = 0, .click = true},
        {.name = "released outside",      .border = None,    .mode = Pixels, .press = {5, 5},  .release = {45, 5}, .button = Qt::LeftButton,   .modifiers = Qt::NoModifier,                     .reported = {5, 5},    .buttonCode = 1, .shift = 0, .click = false},
        {.name = "fourth button",         .border = None,    .mode = Pixels, .press = {5, 5},  .release = {5, 5},  .button = Qt::BackButton,   .modifiers = Qt::NoModifier,                     .reported = {5, 5},    .buttonCode = 0, .shift = 0, .click = true},
    };
    // clang-format on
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
        EXPECT_FLOAT_EQ(downs[0].x, static_cast<float>(c.reported.x())) << c.name;
        EXPECT_FLOAT_EQ(downs[0].y, static_cast<float>(c.reported.y())) << c.name;
        EXPECT_EQ(downs[0].button, c.buttonCode) << c.name;
        EXPECT_EQ(downs[0].shift, c.shift) << c.name;
        EXPECT_EQ(ups[0].button, c.buttonCode) << c.name;
        EXPECT_EQ(clicks, c.click ? 1 : 0) << c.name;
    }
}

// A double-click as the system delivers it (press, release, double-click,
// a move with the button held, release): picture boxes and image controls
// take the second press as the double-click alone, with its mouse-up but no
// mouse-down and no click; a command button takes it as another click.
TEST(MouseInput, TheSecondPressOfADoubleClickIsTheDoubleClickOnPicturesAndImages) {
    struct Events {
        int downs = 0, ups = 0, clicks = 0, doubles = 0;
        std::vector<int> moveButtons;
        bool operator==(const Events&) const = default;
    };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Control>(QWidget& window, Events& seen)> make;
        Events expected;
    };
    const auto pictureBox = [](bool handlesDoubleClick) {
        return [handlesDoubleClick](QWidget& window, Events& seen) {
            auto box = std::make_unique<PictureBox>(containerOn(&window), BorderStyle::None);
            box->setWidth(40 * 15);
            box->setHeight(30 * 15);
            box->onMouseDown = [&seen](const MouseEvent&) { ++seen.downs; };
            box->onMouseUp = [&seen](const MouseEvent&) { ++seen.ups; };
            box->onMouseMove = [&seen](const MouseEvent& e) {
                seen.moveButtons.push_back(e.button);
            };
            box->onClick = [&seen] { ++seen.clicks; };
            if (handlesDoubleClick)
                box->onDoubleClick = [&seen] { ++seen.doubles; };
            return std::unique_ptr<Control>(std::move(box));
        };
    };
    const auto imageControl = [](QWidget& window, Events& seen) {
        auto image = std::make_unique<ImageBox>(containerOn(&window));
        image->setWidth(20 * 15);
        image->setHeight(20 * 15);
        image->onClick = [&seen] { ++seen.clicks; };
        image->onMouseMove = [&seen](const MouseEvent& e) { seen.moveButtons.push_back(e.button); };
        return std::unique_ptr<Control>(std::move(image));
    };
    const auto commandButton = [](QWidget& window, Events& seen) {
        auto button = std::make_unique<PictureButton>(containerOn(&window));
        button->setWidth(20 * 15);
        button->setHeight(20 * 15);
        button->onClick = [&seen] { ++seen.clicks; };
        return std::unique_ptr<Control>(std::move(button));
    };
    const Case cases[] = {
        {"picture box with a double-click handler",
         pictureBox(true),
         {.downs = 1, .ups = 2, .clicks = 1, .doubles = 1, .moveButtons = {1}}},
        {"picture box without one",
         pictureBox(false),
         {.downs = 1, .ups = 2, .clicks = 1, .doubles = 0, .moveButtons = {1}}},
        {"image control", imageControl, {.clicks = 1, .moveButtons = {1}}},
        {"command button", commandButton, {.clicks = 2, .moveButtons = {}}},
    };
    for (const Case& c : cases) {
        Events seen;
        {
            QWidget window;
            const std::unique_ptr<Control> made = c.make(window, seen);
            QWidget* control = widgetOf(*made);
            const QPoint at(5, 5);
            QTest::mouseClick(control, Qt::LeftButton, {}, at);
            QTest::mouseDClick(control, Qt::LeftButton, {}, at);
            QMouseEvent drag(QEvent::MouseMove, QPointF(8, 6), QPointF(8, 6), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(control, &drag);
            QTest::mouseRelease(control, Qt::LeftButton, {}, at);
        }
        EXPECT_EQ(seen.downs, c.expected.downs) << c.name;
        EXPECT_EQ(seen.ups, c.expected.ups) << c.name;
        EXPECT_EQ(seen.clicks, c.expected.clicks) << c.name;
        EXPECT_EQ(seen.doubles, c.expected.doubles) << c.name;
        EXPECT_EQ(seen.moveButtons, c.expected.moveButtons) << c.name;
    }
}

TEST(MouseInput, MovesReportTheButtonsHeld) {
    QWidget window;
    PictureBox box{containerOn(&window), BorderStyle::Single};
    box.setWidth(40 * 15);
    box.setHeight(30 * 15);
    std::vector<MouseEvent> moves;
    box.onMouseMove = [&](const MouseEvent& e) { moves.push_back(e); };
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 4), QPointF(3, 4), Qt::NoButton,
                     Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier);
    QApplication::sendEvent(widgetOf(box), &move);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].button, 3);
    EXPECT_EQ(moves[0].shift, 1);
    EXPECT_FLOAT_EQ(moves[0].x, 30); // one pixel of border, then 2 pixels of 15 twips
    EXPECT_FLOAT_EQ(moves[0].y, 45);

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
