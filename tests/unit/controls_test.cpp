#include "animation_control.h"
#include "control.h"
#include "fixture_book.h"
#include "gif_writer.h"
#include "image_box.h"
#include "picture_box.h"
#include "platform_error.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace binimus {
namespace {

using test::FixtureBook;

// Three frames of 20 ms, marked to loop for ever.
QString writeLoopingGif(const FixtureBook& book) {
    std::vector<content::GifFrame> frames;
    for (QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QImage frame(12, 10, QImage::Format_RGB32);
        frame.fill(colour);
        frames.push_back({frame, 2});
    }
    const QString path = book.file(QStringLiteral("loop.gif"));
    EXPECT_TRUE(content::writeGif(path, frames, true));
    return path;
}

TEST(AnimationControl, PlayOnceEndsALoopingGifAfterItsLastFrame) {
    FixtureBook book;
    const QString path = writeLoopingGif(book);
    QWidget window;
    AnimationControl animation{Container(&window)};
    animation.setPlayOnce(true);
    int ends = 0;
    animation.onGifEnd = [&] { ++ends; };
    animation.setFile(path);
    EXPECT_EQ(animation.Width(), 12 * 15.0f); // takes the frames' size
    EXPECT_EQ(animation.Height(), 10 * 15.0f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends > 0; }, 3000));
    QTest::qWait(200);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(animation.isPlaying());

    // Shown again, it plays again from the first frame.
    animation.setVisible(false);
    animation.setVisible(true);
    EXPECT_EQ(animation.currentFrame(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends == 2; }, 3000));
}

TEST(AnimationControl, LoopsWhenNotPlayingOnceAndShowsNothingForABadFile) {
    FixtureBook book;
    const QString path = writeLoopingGif(book);
    QWidget window;
    AnimationControl animation{Container(&window)};
    int ends = 0;
    animation.onGifEnd = [&] { ++ends; };
    animation.setFile(path);
    QTest::qWait(300); // several runs of 60 ms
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
        AnimationControl animation{Container(&window)};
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
    AnimationControl animation{Container(&window)};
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
    PictureBox box{Container(&window), BorderStyle::None};
    box.setWidth(300);
    box.setHeight(150);
    EXPECT_THROW(box.setWidth(-1), PlatformError);
    EXPECT_THROW(box.setHeight(-0.5f), PlatformError);
    EXPECT_EQ(box.Width(), 300);
    EXPECT_EQ(box.Height(), 150);
    EXPECT_EQ(box.widget()->size(), QSize(20, 10)); // 15 twips a pixel
}

TEST(PictureBox, DrawsOnThePersistentImageOnlyWithAutoRedraw) {
    QWidget window;
    PictureBox box{Container(&window), BorderStyle::None};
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
    QImage shown = box.widget()->grab().toImage();
    EXPECT_EQ(shown.pixel(2, 2) & 0xFFFFFF, 0xFF0000u);
    box.Refresh();
    shown = box.widget()->grab().toImage();
    EXPECT_EQ(shown.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown.pixel(3, 3) & 0xFFFFFF, 0xFF0000u);
}

TEST(PictureBox, RefreshWipesEveryScreenOnlyStrokeSinceTheLastRefresh) {
    QWidget window;
    PictureBox box{Container(&window), BorderStyle::Single};
    box.setScaleMode(ScaleMode::Pixels);
    box.setAutoSize(true);
    QImage page(40, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    box.setPicture(page);
    box.setDrawWidth(3);
    box.Line(2, 2, 10, 2, colours::Red);
    box.Line(30, 20, 30, 28, colours::Green);
    auto shownAt = [&](int x, int y) {
        return box.widget()->grab().toImage().pixel(x + 1, y + 1) & 0xFFFFFF; // inside the border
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

TEST(PictureBox, APictureLiesClippedAtTheTopLeftOnTheBackground) {
    QWidget window;
    PictureBox box{Container(&window), BorderStyle::None};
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

TEST(PictureBox, ChildrenLieInsideTheBorder) {
    QWidget window;
    PictureBox frame{Container(&window), BorderStyle::Single};
    PictureBox inner{frame, BorderStyle::None};
    inner.setLeft(30);
    inner.setTop(-15);
    EXPECT_EQ(inner.widget()->pos(), QPoint(3, 0)); // 1-pixel border + 2, -1
}

TEST(ImageBox, TakesThePictureSizeUnlessStretched) {
    QWidget window;
    ImageBox image{Container(&window)};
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
