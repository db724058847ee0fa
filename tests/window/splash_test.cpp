#include "form1.h"
#include "form2.h"
#include "splash_book.h"
#include "widget_access.h"

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace binimus {
namespace {

using test::FixtureBook;

// The letter table: still picture's place and size in twips, pixel size,
// animation file.
struct Letter {
    float left, top, width, height;
    QSize pixels;
    const char* file;
};
const Letter Letters[7] = {{120, 240, 1275, 1500, {85, 100}, "gifs/b.gif"},
                           {1440, 600, 1275, 1500, {85, 100}, "gifs/i.gif"},
                           {2880, 120, 1125, 1500, {75, 100}, "gifs/n.gif"},
                           {4080, 720, 1275, 1500, {85, 100}, "gifs/i.gif"},
                           {5280, 0, 1380, 1500, {92, 100}, "gifs/m.gif"},
                           {6600, 480, 1275, 1500, {85, 100}, "gifs/u.gif"},
                           {8040, 120, 1380, 1500, {92, 100}, "gifs/s.gif"}};

// A splash window on a complete little book, and the failures it reports.
struct Splash {
    explicit Splash(const QStringList& leaveOutLetters = {}) {
        book.makeStandard();
        test::writeLetterAnimations(book, leaveOutLetters);
        form =
            std::make_unique<Form2>(book.path(), [this](const QString& text) { failures << text; });
    }
    // Loads and shows the window, ready for real pointer events.
    void show() {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    }
    QWindow* window() const { return widgetOf(form->window())->windowHandle(); }
    QWidget* surface() const { return widgetOf(form->window()); }
    // The middle of a still letter, in window pixels.
    QPoint letterCentre(int i) const {
        const QWidget* letter = widgetOf(*form->Image1[static_cast<size_t>(i)]);
        return letter->mapTo(surface(), letter->rect().center());
    }
    void moveTo(QPoint p) const { QTest::mouseMove(window(), p); }
    void clickAt(QPoint p) const { QTest::mouseClick(window(), Qt::LeftButton, {}, p); }
    AnimationControl& animation(int i) const { return *form->Marchoso1[static_cast<size_t>(i)]; }
    ImageBox& letter(int i) const { return *form->Image1[static_cast<size_t>(i)]; }

    FixtureBook book;
    QStringList failures;
    std::unique_ptr<Form2> form;
};

// Far from every letter, in the lower half of the illustration.
const QPoint AwayFromTheLetters(320, 400);

TEST(SplashWindow, LoadPlacesTheWindowItsLettersAndTheirAnimations) {
    Splash splash;
    Form2& f = *splash.form;
    EXPECT_EQ(f.window_.Width(), 9720);
    EXPECT_EQ(f.window_.Height(), 8430);
    f.Form_Load();

    // 800 x 600 is 12000 x 9000 twips: centred, then lifted 225 twips.
    EXPECT_EQ(f.window_.Left(), 1140);
    EXPECT_EQ(f.window_.Top(), 60);
    EXPECT_EQ(f.window_.BackColor(), colours::Red);
    EXPECT_EQ(f.Picture1.Picture().size(), QSize(643, 581));
    EXPECT_FALSE(widgetOf(f.window_)->windowIcon().isNull());

    for (int i = 0; i < 7; ++i) {
        const Letter& expected = Letters[i];
        const ImageBox& letter = splash.letter(i);
        EXPECT_EQ(letter.Left(), expected.left) << i;
        EXPECT_EQ(letter.Top(), expected.top) << i;
        EXPECT_EQ(letter.Width(), expected.width) << i;
        EXPECT_EQ(letter.Height(), expected.height) << i;
        EXPECT_EQ(letter.Picture().size(), expected.pixels) << i;
        EXPECT_TRUE(letter.Visible()) << i;

        const AnimationControl& animation = splash.animation(i);
        EXPECT_EQ(animation.File(), splash.book.file(QLatin1String(expected.file))) << i;
        EXPECT_FALSE(animation.Visible()) << i;
        EXPECT_EQ(animation.Left(), letter.Left()) << i;
        EXPECT_EQ(animation.Top(), letter.Top()) << i;
    }
    EXPECT_EQ(splash.letter(1).Picture(), splash.letter(3).Picture());

    // The first animation lies inside the illustration, exactly on its
    // letter; the others on the window, so the illustration's 2-pixel border
    // puts them 2 pixels up and left of theirs.
    const auto onWindow = [&](const Control& c) {
        return widgetOf(c)->mapTo(splash.surface(), QPoint(0, 0));
    };
    EXPECT_EQ(onWindow(splash.animation(0)), onWindow(splash.letter(0)));
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(onWindow(splash.animation(i)), onWindow(splash.letter(i)) - QPoint(2, 2)) << i;

    EXPECT_TRUE(splash.failures.isEmpty());
}

TEST(SplashLetters, PlayOnceUnderThePointerAndComeBack) {
    Splash splash;
    splash.show();
    AnimationControl& n = splash.animation(2);

    splash.moveTo(splash.letterCentre(2));
    EXPECT_TRUE(n.Visible());
    EXPECT_TRUE(n.isPlaying());
    EXPECT_FALSE(splash.letter(2).Visible());

    // Moving over the letter again while it plays starts nothing new: the
    // pointer is over the animation now, which plays on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return n.currentFrame() >= 1; }, 3000));
    const int frame = n.currentFrame();
    splash.moveTo(splash.letterCentre(2) + QPoint(3, 2));
    splash.moveTo(splash.letterCentre(2));
    EXPECT_GE(n.currentFrame(), frame);

    // Several letters play at once.
    splash.moveTo(splash.letterCentre(0));
    splash.moveTo(splash.letterCentre(6));
    for (int i : {0, 2, 6}) {
        EXPECT_TRUE(splash.animation(i).isPlaying()) << i;
        EXPECT_FALSE(splash.letter(i).Visible()) << i;
    }
    EXPECT_TRUE(splash.letter(3).Visible());
    EXPECT_FALSE(splash.animation(3).Visible());

    // The end of each run brings its still letter back.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return splash.letter(0).Visible() && splash.letter(2).Visible() &&
                   splash.letter(6).Visible();
        },
        5000));
    for (int i : {0, 2, 6})
        EXPECT_FALSE(splash.animation(i).Visible()) << i;

    // Back at rest, the letter plays again from its first frame.
    splash.moveTo(AwayFromTheLetters);
    splash.moveTo(splash.letterCentre(2));
    EXPECT_TRUE(n.Visible());
    EXPECT_EQ(n.currentFrame(), 0);
    EXPECT_TRUE(splash.failures.isEmpty());
}

TEST(SplashClicks, OnlyTheIllustrationAwayFromTheLettersOpensTheBook) {
    Splash splash;
    splash.show();
    // A click on a still letter is the letter's own.
    splash.clickAt(splash.letterCentre(4));
    EXPECT_EQ(splash.form->book(), nullptr);
    // A click on a playing animation, inside the illustration or on the window.
    for (int i : {0, 5}) {
        splash.moveTo(splash.letterCentre(i));
        ASSERT_TRUE(splash.animation(i).isPlaying()) << i;
        splash.clickAt(splash.letterCentre(i));
        EXPECT_EQ(splash.form->book(), nullptr) << i;
    }

    splash.clickAt(AwayFromTheLetters);
    ASSERT_NE(splash.form->book(), nullptr);
    Form1& book = *splash.form->book();
    EXPECT_TRUE(book.isLoaded());
    EXPECT_TRUE(widgetOf(book.window())->isVisible());
    EXPECT_EQ(book.Picture1.Image().size(), QSize(100, 80)); // page 1 of the first drawing
    // The book's start-up closed the splash window.
    EXPECT_TRUE(splash.form->isUnloaded());
    EXPECT_FALSE(splash.form->window_.isVisible());
    EXPECT_TRUE(splash.failures.isEmpty());
    // Once the click is over the hidden splash holds no drawing surface and
    // no illustration.
    EXPECT_TRUE(splash.form->Picture1.Picture().isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(widgetOf(splash.form->window_)->windowHandle(), nullptr);
}

TEST(SplashFailures, AMissingLetterFileEndsTheLoadAndTheWindowStaysUsable) {
    Splash splash({QStringLiteral("n")});
    splash.show();
    // The load stopped at the third letter: centred and red, the first two
    // letters have their files, no later one has.
    ASSERT_EQ(splash.failures.size(), 1);
    EXPECT_TRUE(splash.failures[0].startsWith(QStringLiteral("Form_Load")))
        << splash.failures[0].toStdString();
    EXPECT_EQ(splash.form->window_.Left(), 1140);
    EXPECT_EQ(splash.form->window_.BackColor(), colours::Red);
    EXPECT_TRUE(splash.animation(1).hasAnimation());
    for (int i = 2; i < 7; ++i)
        EXPECT_FALSE(splash.animation(i).hasAnimation()) << i;

    // A letter without its animation stays still; its handler ends there.
    splash.moveTo(splash.letterCentre(2));
    ASSERT_EQ(splash.failures.size(), 2);
    EXPECT_TRUE(splash.failures[1].startsWith(QStringLiteral("Image1_MouseMove")));
    EXPECT_TRUE(splash.letter(2).Visible());
    EXPECT_FALSE(splash.animation(2).Visible());

    // The letters that have theirs still play, and the book still opens.
    splash.moveTo(splash.letterCentre(0));
    EXPECT_TRUE(splash.animation(0).isPlaying());
    splash.clickAt(AwayFromTheLetters);
    ASSERT_NE(splash.form->book(), nullptr);
    EXPECT_TRUE(splash.form->isUnloaded());
}

} // namespace
} // namespace binimus
