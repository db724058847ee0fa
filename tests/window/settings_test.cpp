#include "book_layout.h"
#include "double_click.h"
#include "open_book.h"
#include "widget_access.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

// The parent's settings as the child meets them in the book.
namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

constexpr int PencilTool = 1, LineTool = 2;

struct SettingsBook {
    explicit SettingsBook(const QByteArray& settings) {
        book.makeStandard();
        for (int cue = 1; cue <= book::layout::CueCount; ++cue)
            book.writeText(book::layout::cueFile(cue).mid(1), test::silentWav());
        if (!settings.isEmpty())
            book.writeText(book::layout::SettingsFileName, settings);
    }
    FixtureBook book;
};

bool red(Form1& f, int x, int y) {
    return f.Picture1.Point(static_cast<float>(x), static_cast<float>(y)) == colours::Red;
}

QImage screenOf(PictureBox& box) {
    return widgetOf(box)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(SoundSetting, OffPlaysNoCueAndNeverLoadsTheSoundModule) {
    for (const bool sound : {true, false}) {
        SettingsBook fixture(sound ? "[book]\nsound=on\n" : "[book]\nsound=off\n");
        OpenBook open(fixture.book);
        Form1& f = open.form;
        f.Show();
        // The cues' read-ahead runs once the window has painted.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        f.command4_Click(); // the next page: a cue
        f.Command6_Click(); // undo: a cue
        QFile::remove(fixture.book.file(book::layout::cueFile(5).mid(1)));
        f.Command6_Click(); // a missing cue beeps, when sound is on
        EXPECT_EQ(f.cues().soundModuleTried(), sound);
        EXPECT_EQ(f.cues().beeps(), sound ? 1 : 0);
        f.command4_Click();
        EXPECT_EQ(f.cues().lastPlayed().isEmpty(), !sound);
        EXPECT_EQ(f.Settings.sound, sound);
    }
}

TEST(StaySetting, TheBookAsksForTheKeyboardOnlyWhenSet) {
    for (const bool stay : {false, true}) {
        SettingsBook fixture(stay ? "[book]\nstay=on\n" : "");
        OpenBook open(fixture.book);
        open.form.Show();
        EXPECT_EQ(open.form.window().holdsKeyboard(), stay);
    }
}

// Click, move without a button, click, move: what each way of drawing
// leaves with the pencil, from real mouse events.
TEST(DrawingSetting, ThePencilFollowsThePointerFromOneClickToTheNext) {
    for (const bool byClicks : {true, false}) {
        SettingsBook fixture(byClicks ? "[book]\ndrawing=click\n" : "");
        OpenBook open(fixture.book);
        Form1& f = open.form;
        f.Show();
        f.Image2_Click(PencilTool);
        QWidget* canvas = widgetOf(f.Picture1);
        const QImage untouched = f.Picture1.Image();
        QTest::mouseMove(canvas, QPoint(10, 10));
        QTest::mouseMove(canvas, QPoint(90, 10));
        EXPECT_EQ(f.Picture1.Image(), untouched) << "nothing before the first click";
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(10, 40));
        EXPECT_TRUE(red(f, 10, 40)) << "the click's dot";
        QTest::mouseMove(canvas, QPoint(50, 40));
        QTest::mouseMove(canvas, QPoint(50, 70));
        EXPECT_EQ(red(f, 30, 40), byClicks) << byClicks;
        EXPECT_EQ(red(f, 50, 55), byClicks) << byClicks;
        EXPECT_EQ(f.clickStrokeOpen(), byClicks);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(90, 70));
        EXPECT_EQ(red(f, 70, 70), byClicks) << "the last segment, to the second click";
        EXPECT_FALSE(f.clickStrokeOpen());
        QTest::mouseMove(canvas, QPoint(90, 20));
        EXPECT_FALSE(red(f, 90, 45)) << "nothing after the second click";
        if (byClicks) {
            // One undo takes back the whole stroke.
            f.Command6_Click();
            EXPECT_EQ(f.Picture1.Image(), untouched);
        }
    }
}

TEST(DrawingSetting, TheLineRunsFromOneClickToTheNextWithTheRubberBandBetween) {
    SettingsBook fixture("[book]\ndrawing=click\n");
    OpenBook open(fixture.book);
    Form1& f = open.form;
    f.Show();
    f.Image2_Click(LineTool);
    QWidget* canvas = widgetOf(f.Picture1);
    const QImage untouched = f.Picture1.Image();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(f.Picture1.Image(), untouched);
    QTest::mouseMove(canvas, QPoint(90, 70));
    // The rubber band is on the screen only.
    EXPECT_EQ(f.Picture1.Image(), untouched);
    EXPECT_EQ(screenOf(f.Picture1).pixel(50, 40), qRgb(255, 0, 0));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(90, 10));
    EXPECT_TRUE(red(f, 50, 10));
    EXPECT_TRUE(red(f, 89, 10));
    EXPECT_FALSE(red(f, 50, 40));
    EXPECT_EQ(screenOf(f.Picture1).pixel(50, 40), qRgb(255, 255, 255)) << "the band is gone";
    // A move after the line draws nothing more.
    QTest::mouseMove(canvas, QPoint(10, 70));
    EXPECT_EQ(screenOf(f.Picture1).pixel(50, 40), qRgb(255, 255, 255));
}

TEST(DrawingSetting, AQuickSecondClickEndsTheStrokeAndSoDoesAClickOffThePage) {
    SettingsBook fixture("[book]\ndrawing=click\n");
    OpenBook open(fixture.book);
    Form1& f = open.form;
    f.Show();
    QWidget* canvas = widgetOf(f.Picture1);
    f.Image2_Click(PencilTool);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(10, 60));
    QTest::mouseMove(canvas, QPoint(60, 60));
    // The system takes the second press for a double-click.
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, QPoint(60, 60));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_TRUE(red(f, 35, 60));
    EXPECT_FALSE(f.clickStrokeOpen());

    // An open stroke follows the pointer off the page, as a held button
    // does, and a click over another control ends it there: the swatch
    // under it is not picked.
    QWidget* swatch = widgetOf(*f.Picture2[3]);
    const double green = f.CurrentGreen;
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(50, 20));
    const QPoint onSwatch = swatch->mapTo(swatch->window(), QPoint(5, 5));
    const QPoint fromCanvas = canvas->mapFrom(canvas->window(), onSwatch);
    // Through the window, as the system delivers it, so that the hold decides
    // which control receives it.
    QWindow* window = swatch->window()->windowHandle();
    QTest::mouseMove(window, onSwatch);
    QTest::mouseClick(window, Qt::LeftButton, {}, onSwatch);
    EXPECT_FALSE(f.clickStrokeOpen());
    EXPECT_EQ(f.CurrentGreen, green) << "the ending click picked a colour";
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The stroke ran from its start towards the swatch, clipped at the page.
    const QPointF along = QPointF(50, 20) + (QPointF(fromCanvas) - QPointF(50, 20)) * 0.02;
    EXPECT_TRUE(red(f, static_cast<int>(along.x()), static_cast<int>(along.y())))
        << along.x() << "," << along.y();
    // Now the swatch answers.
    QTest::mouseClick(window, Qt::LeftButton, {}, onSwatch);
    EXPECT_NE(f.CurrentGreen + f.CurrentRed + f.CurrentBlue, 255 + 0 + 0);
}

} // namespace
} // namespace binimus
