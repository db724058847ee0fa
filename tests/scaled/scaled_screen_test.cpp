#include "../window/open_book.h"
#include "book_layout.h"
#include "gif_writer.h"
#include "picture_file.h"
#include "screen_metrics.h"
#include "widget_access.h"
#include "window_design.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <map>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

// Each run of this program has one screen, named by its configuration file
// "screen-WIDTHxHEIGHTxDPI.json" in device pixels; 192 dpi is a desktop at
// 200 %.
struct Screen {
    QSize devicePixels;
    int dpi = 96;
};

Screen screenUnderTest() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const qsizetype start = platform.lastIndexOf(QLatin1String("screen-"));
    const QStringList parts =
        platform.mid(start + 7).chopped(int(qstrlen(".json"))).split(QLatin1Char('x'));
    if (parts.size() != 3)
        return {};
    return {QSize(parts[0].toInt(), parts[1].toInt()), parts[2].toInt()};
}

// The logical screen each screen is expected to get, whatever its desktop's
// scale: the design's 800 x 600 enlarged by about min(W / 800, H / 600),
// never below 1.
QSize expectedLogicalScreen(QSize devicePixels) {
    static const std::map<std::pair<int, int>, QSize> table = {
        {{800, 600}, {800, 600}},    {{1024, 600}, {1024, 600}},  {{1366, 768}, {1067, 600}},
        {{1920, 1080}, {1067, 600}}, {{2560, 1440}, {1067, 600}}, {{3840, 2160}, {1067, 600}},
    };
    const auto it = table.find({devicePixels.width(), devicePixels.height()});
    return it == table.end() ? QSize() : it->second;
}

const QString ProgramFolder = QStringLiteral(BINIMUS_PROGRAM_DIR);

QRect placeOnWindow(const Control& control) {
    const QWidget* widget = widgetOf(control);
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

TEST(ScaledScreen, QtDrawsTheLogicalScreenAtTheFactorWith15TwipsAPixel) {
    const Screen screen = screenUnderTest();
    const QSize logical = expectedLogicalScreen(screen.devicePixels);
    ASSERT_FALSE(logical.isEmpty()) << "no expectation for this screen";
    const QScreen* qtScreen = QGuiApplication::primaryScreen();
    const double factor = qtScreen->devicePixelRatio();
    EXPECT_NEAR(factor, double(screen.devicePixels.height()) / logical.height(), 0.001);
    EXPECT_EQ(qtScreen->geometry().size(), logical);
    // The logical screen covers the screen to its last device pixel.
    EXPECT_EQ((QSizeF(logical) * factor).toSize(), screen.devicePixels);
    EXPECT_DOUBLE_EQ(currentScreen().twipsPerPixelX, 15.0);
    EXPECT_DOUBLE_EQ(currentScreen().twipsPerPixelY, 15.0);
}

// On an enlarged screen the buttons and the splash are drawn from their
// larger drawings (the next whole factor up), and the pointer is as large as
// the rest; the pictures the book works with keep their own pixels.
TEST(ScaledScreen, DesignPicturesAndThePointerAreDrawnAtTheScreensScale) {
    const double factor = QGuiApplication::primaryScreen()->devicePixelRatio();
    const int sharp = factor > 2 ? 3 : factor > 1 ? 2 : 1;
    const struct {
        const char *base, *file;
    } pictures[] = {
        {"command1", "command1.bmp"}, {"command2", "command2.bmp"}, {"command3", "command3.gif"},
        {"command4", "command4.gif"}, {"command6", "command6.ico"}, {"splash", "splash.gif"},
        {"tool0", "tool0.gif"},       {"tool1", "tool1.gif"},       {"tool2", "tool2.gif"},
        {"tool3", "tool3.gif"},       {"tool4", "tool4.gif"},       {"tool5", "tool5.gif"},
        {"letter_b", "letter_b.gif"}, {"letter_i", "letter_i.gif"}, {"letter_n", "letter_n.gif"},
        {"letter_m", "letter_m.gif"}, {"letter_u", "letter_u.gif"}, {"letter_s", "letter_s.gif"}};
    for (const auto& picture : pictures) {
        const QImage larger = sharpDesignPicture(QLatin1String(picture.base));
        if (sharp == 1) {
            EXPECT_TRUE(larger.isNull()) << picture.base;
            continue;
        }
        ASSERT_FALSE(larger.isNull()) << picture.base;
        EXPECT_EQ(larger.devicePixelRatio(), sharp) << picture.base;
        EXPECT_EQ(larger.size(), designPicture(QLatin1String(picture.file)).size() * sharp)
            << picture.base;
    }

    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    const QPixmap pointer = widgetOf(open.form.Picture1)->cursor().pixmap();
    EXPECT_DOUBLE_EQ(pointer.devicePixelRatio(), factor);
    EXPECT_EQ(pointer.size(), (QSizeF(32, 32) * factor).toSize());
    EXPECT_EQ(open.form.Image4.Picture().size(), QSize(32, 32));
}

// The shipped book's tools, tool animation and background are drawn from
// their larger drawings on an enlarged screen: no picture is a 1x bitmap
// blown up.
TEST(ScaledScreen, TheToolsTheirAnimationAndTheBackgroundAreDrawnFromLargerDrawings) {
    const double factor = QGuiApplication::primaryScreen()->devicePixelRatio();
    const int sharp = factor > 2 ? 3 : factor > 1 ? 2 : 1;
    Form1 f(ProgramFolder, [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    f.endProgram = [] {};
    f.Show();
    // A still's larger drawing is read once the still has been painted (the
    // bucket's still is hidden: its animation plays in its place).
    const auto shownTools = [&] {
        std::vector<const ImageBox*> shown;
        for (const auto& tool : f.Image2)
            if (widgetOf(*tool)->isVisible())
                shown.push_back(tool.get());
        return shown;
    };
    ASSERT_GE(shownTools().size(), 2u);
    // The background is read when the window is first painted.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (f.TileCache.picture.isNull())
                return false;
            for (const ImageBox* tool : shownTools())
                if (sharp > 1 && tool->SharpPicture().isNull())
                    return false;
            return true;
        },
        5000));

    const QImage& frame = f.Marchoso1.shownFrame();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.devicePixelRatio(), sharp);
    EXPECT_EQ(frame.size(), QSize(90, 91) * sharp);
    EXPECT_EQ(f.TileCache.picture.devicePixelRatio(), sharp);
    EXPECT_EQ(f.TileCache.picture.size(), QSize(64, 64) * sharp);
    for (const ImageBox* tool : shownTools()) {
        const QImage& larger = tool->SharpPicture();
        if (sharp == 1) {
            EXPECT_TRUE(larger.isNull());
            continue;
        }
        ASSERT_FALSE(larger.isNull());
        EXPECT_EQ(larger.devicePixelRatio(), sharp);
        EXPECT_EQ(larger.size(), tool->Picture().size() * sharp);
    }
}

// A larger drawing that does not match its animation (another number of
// frames, or not exactly the factor's size: a parent replaced the file) is
// passed over, and the file's own frames play.
TEST(ScaledScreen, AnAnimationsLargerDrawingThatDoesNotMatchItIsPassedOver) {
    const double factor = QGuiApplication::primaryScreen()->devicePixelRatio();
    const int sharp = factor > 2 ? 3 : factor > 1 ? 2 : 1;
    if (sharp == 1)
        GTEST_SKIP() << "no larger drawing is read on a screen that is not enlarged";
    const auto frames = [](QSize size, int count) {
        std::vector<gif::GifFrame> out;
        for (int i = 0; i < count; ++i) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(i % 2 ? Qt::yellow : Qt::darkYellow);
            out.push_back({image, 10});
        }
        return out;
    };
    const struct {
        const char* why;
        QSize size;
        int count;
        bool used;
    } cases[] = {{"matching", QSize(90, 91) * sharp, 2, true},
                 {"another count", QSize(90, 91) * sharp, 3, false},
                 {"another size", QSize(90, 91) * sharp + QSize(1, 0), 2, false}};
    for (const auto& c : cases) {
        FixtureBook book;
        book.makeStandard(); // its duck animation: two frames of 90 x 91
        const QString larger =
            book.path() + sharpPictureFile(book::layout::toolAnimationFile(0), sharp);
        ASSERT_TRUE(gif::writeGif(larger, frames(c.size, c.count), true));
        OpenBook open(book);
        open.form.Show();
        const QImage& shown = open.form.Marchoso1.shownFrame();
        EXPECT_EQ(shown.size(), c.used ? c.size : QSize(90, 91)) << c.why;
        EXPECT_EQ(shown.devicePixelRatio(), c.used ? sharp : 1) << c.why;
        EXPECT_EQ(widgetOf(open.form.Marchoso1)->size(), QSize(90, 91)) << c.why;
    }
}

// The shipped book on the screen: on every page of every drawing, each
// control the child sees lies on the screen and apart from the others, and
// the page covers at least 35 % of the screen.
TEST(ScaledScreen, EveryControlIsOnTheScreenApartAndEveryPageIsLarge) {
    Form1 f(ProgramFolder, [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    f.endProgram = [] {};
    f.Show();
    const QRect screen(QPoint(0, 0), QGuiApplication::primaryScreen()->geometry().size());
    ASSERT_EQ(widgetOf(f.window())->size(), screen.size());

    // The tool's animation lies on its tool by design; the canvas and the
    // zoomed view lie inside the viewport.
    std::vector<std::pair<std::string, const Control*>> controls = {
        {"palette", &f.Picture6},  {"viewport", &f.Picture5},    {"texture", &f.Picture7},
        {"brush", &f.Picture4},    {"restore", &f.Command1},     {"leave", &f.Command2},
        {"previous", &f.Command3}, {"next", &f.Command4},        {"drawing", &f.Command5},
        {"undo", &f.Command6},     {"pointer art", &f.Picture3}, {"pointer", &f.Image4}};
    for (size_t i = 0; i < f.Picture2.size(); ++i)
        controls.push_back({"swatch " + std::to_string(i), f.Picture2[i].get()});
    for (size_t i = 0; i < f.Image2.size(); ++i)
        controls.push_back({"tool " + std::to_string(i), f.Image2[i].get()});
    for (size_t i = 0; i < f.Image1.size(); ++i)
        controls.push_back({"undo copy " + std::to_string(i), f.Image1[i].get()});
    // The tool column's formulas let the line tool stand 20 twips and the
    // zoom-in tool 180 twips (12 pixels) past the right edge on every screen.
    const QRect onScreen = screen.adjusted(0, 0, 180 / 15, 0);
    // The figures measured, kept in the test's report (--gtest_output).
    double smallestShare = 1;
    double firstShare = -1;
    double smallestTarget = 1e9;
    // The drawings for the youngest show fewer tools and no texture sample.
    const auto expectLaidOut = [&](const std::string& page) {
        const size_t atLeast = f.SmallMode ? 26 : 30;
        std::vector<std::pair<std::string, QRect>> shown;
        for (const auto& [name, control] : controls)
            if (widgetOf(*control)->isVisible())
                shown.push_back({name, placeOnWindow(*control)});
        EXPECT_GE(shown.size(), atLeast) << page;
        for (size_t a = 0; a < shown.size(); ++a) {
            EXPECT_TRUE(onScreen.contains(shown[a].second))
                << page << ": " << shown[a].first << " leaves the screen";
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(shown[a].second.intersects(shown[b].second))
                    << page << ": " << shown[a].first << " overlaps " << shown[b].first;
        }
        const QRect viewport =
            widgetOf(f.Picture5)->contentsRect().translated(placeOnWindow(f.Picture5).topLeft());
        const QRect shownPage = placeOnWindow(f.Picture1).intersected(viewport);
        const double share = double(shownPage.width()) * shownPage.height() /
                             (double(screen.width()) * screen.height());
        EXPECT_GE(share, 0.35) << page << ": " << shownPage.width() << " x " << shownPage.height();
        smallestShare = std::min(smallestShare, share);
        if (firstShare < 0)
            firstShare = share;
        // The smallest thing a child presses, in the screen's own pixels.
        for (const auto& [name, control] : controls)
            if (name != "viewport" && name.rfind("pointer", 0) != 0 &&
                widgetOf(*control)->isVisible()) {
                const QSize size = placeOnWindow(*control).size();
                smallestTarget = std::min(smallestTarget,
                                          std::min(size.width(), size.height()) *
                                              QGuiApplication::primaryScreen()->devicePixelRatio());
            }
    };
    // Drawing by drawing, page by page, as the child turns them.
    const int drawings = f.File1.ListCount();
    ASSERT_GE(drawings, 16);
    int pagesSeen = 0;
    bool sawSmall = false;
    bool sawOrdinary = false;
    for (int drawing = 0; drawing < drawings; ++drawing) {
        if (drawing > 0)
            f.Command5_Click();
        ASSERT_EQ(f.DrawingIndex, drawing);
        sawSmall = sawSmall || f.SmallMode;
        sawOrdinary = sawOrdinary || !f.SmallMode;
        for (int page = 1; page <= f.PageCount; ++page) {
            if (page > 1)
                f.command4_Click();
            ASSERT_EQ(f.PageNumber, page);
            expectLaidOut(f.File1.List(drawing).toStdString() + " page " + std::to_string(page));
            ++pagesSeen;
        }
    }
    EXPECT_TRUE(sawSmall && sawOrdinary);
    EXPECT_GE(pagesSeen, 50);
    RecordProperty("first_page_share", std::to_string(firstShare));
    RecordProperty("smallest_page_share", std::to_string(smallestShare));
    RecordProperty("smallest_target_px", std::to_string(smallestTarget));
}

// A page of two regions split by black lines at column and row 21: a press
// anywhere on the enlarged square of page pixel (20, 20) fills the upper
// left region, never the line that a rounded position would reach.
TEST(ScaledScreen, APressAnywhereOnAPagePixelsSquareFillsThatPixelsRegion) {
    // Presses far apart in time, so that no two make a double-click.
    int time = 0;
    for (const double within : {0.02, 0.5, 0.98}) {
        time += 10000;
        FixtureBook book;
        book.makeStandard();
        QImage page(40, 40, QImage::Format_RGB32);
        page.fill(Qt::white);
        for (int i = 0; i < 40; ++i) {
            page.setPixel(21, i, qRgb(0, 0, 0));
            page.setPixel(i, 21, qRgb(0, 0, 0));
        }
        book.writeGif(QStringLiteral("dibujos/casa/1.gif"), page);
        OpenBook open(book);
        Form1& f = open.form;
        f.Show();
        QWidget* canvas = widgetOf(f.Picture1);
        QWindow* window = canvas->window()->windowHandle();
        ASSERT_NE(window, nullptr);
        const QPointF at = QPointF(canvas->mapTo(canvas->window(), QPoint(0, 0))) +
                           QPointF(20 + within, 20 + within);
        const QPointF global = window->mapToGlobal(at);
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, time);
        qt_handleMouseEvent(window, at, global, {}, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                            time + 10);
        const QImage filled = f.Picture1.Image();
        EXPECT_EQ(test::pixelAt(filled, 20, 20), 0xFF0000u) << within;
        EXPECT_EQ(test::pixelAt(filled, 0, 0), 0xFF0000u) << within;
        EXPECT_EQ(test::pixelAt(filled, 21, 21), 0u) << within;
        EXPECT_EQ(test::pixelAt(filled, 22, 22), 0xFFFFFFu) << within;
    }
}

// On a touch screen a tap is a click, a drag a stroke and a double tap on the
// palette the double-click's copy.
TEST(ScaledScreen, TouchTapsFillDragsDrawAndADoubleTapOnThePaletteCopies) {
    FixtureBook book;
    book.makeStandard();
    OpenBook open(book);
    Form1& f = open.form;
    f.Show();
    QWidget* window = widgetOf(f.window());
    QPointingDevice* touchScreen = QTest::createTouchDevice();
    QWidget* canvas = widgetOf(f.Picture1);
    const auto onCanvas = [&](int x, int y) { return canvas->mapTo(window, QPoint(x, y)); };

    QTest::touchEvent(window, touchScreen).press(0, onCanvas(30, 30), window);
    QTest::touchEvent(window, touchScreen).release(0, onCanvas(30, 30), window);
    EXPECT_EQ(test::pixelAt(f.Picture1.Image(), 30, 30), 0xFF0000u) << "a tap fills";

    f.Image2_Click(1); // the pencil
    f.CurrentRed = 0;
    f.CurrentGreen = 0;
    f.CurrentBlue = 255;
    QTest::touchEvent(window, touchScreen).press(0, onCanvas(10, 60), window);
    for (int x = 12; x <= 40; x += 4)
        QTest::touchEvent(window, touchScreen).move(0, onCanvas(x, 60), window);
    QTest::touchEvent(window, touchScreen).release(0, onCanvas(40, 60), window);
    EXPECT_EQ(test::pixelAt(f.Picture1.Image(), 26, 60), 0x0000FFu) << "a drag draws";

    QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    const QPoint onPalette = widgetOf(f.Picture6)->mapTo(window, QPoint(5, 5));
    for (int tap = 0; tap < 2; ++tap) {
        QTest::touchEvent(window, touchScreen).press(0, onPalette, window);
        QTest::touchEvent(window, touchScreen).release(0, onPalette, window);
    }
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, f.Picture1.Image().convertToFormat(QImage::Format_RGB32))
        << "a double tap copies the page";
}

} // namespace
} // namespace binimus
