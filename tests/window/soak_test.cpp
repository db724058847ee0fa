/*
 * Builds a small book on disk whose every page has a size of its own, opens it in the main form,
 * and drives the form with a seeded random stream of real mouse events and direct handler calls.
 * After each event the test checks that the undo slot, the page number and the drawing index stay
 * in range. It also loads every coloured page file present and compares its size with the page's
 * uncoloured size. At the end it calls Command2_Click and expects one recorded end, no messages
 * and at least one coloured page on disk.
 */
#include "book_files.h"
#include "double_click.h"
#include "open_book.h"
#include "picture_file.h"
#include "platform_error.h"
#include "widget_access.h"

#include <QFile>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

// Every page of the soak book has a size of its own, so a page file holding
// another page's picture shows at once by its size.
struct SoakDrawing {
    // Used as the folder name under dibujos and as the logo file name.
    const char* name;
    // Page sizes in order; entry i becomes file i+1, so pages[0] is 1.gif.
    std::vector<QSize> pages;
};
// A static local, built once; makeSoakBook and the test walk it in the same order to pair files
// with sizes.
const std::vector<SoakDrawing>& soakDrawings() {
    static const std::vector<SoakDrawing> drawings = {
        {"casa", {{100, 80}, {101, 83}, {103, 79}}},
        {"pez", {{120, 90}, {117, 95}}},
        {"barcopeque", {{60, 50}, {64, 47}}},
    };
    return drawings;
}

// A page with black outlines: a frame and a cross, so that fills meet walls.
QImage outlinedPage(QSize size) {
    // For a 100 x 80 page the black lines are rows 0, 40 and 79 and columns 0, 33 and 99, which
    // leaves four closed white regions.
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int x = 0; x < size.width(); ++x) {
        page.setPixel(x, 0, qRgb(0, 0, 0));
        page.setPixel(x, size.height() - 1, qRgb(0, 0, 0));
        page.setPixel(x, size.height() / 2, qRgb(0, 0, 0));
    }
    for (int y = 0; y < size.height(); ++y) {
        page.setPixel(0, y, qRgb(0, 0, 0));
        page.setPixel(size.width() - 1, y, qRgb(0, 0, 0));
        page.setPixel(size.width() / 3, y, qRgb(0, 0, 0));
    }
    return page;
}

void makeSoakBook(const FixtureBook& book) {
    // The standard book comes first, so the files written below are added to it or replace its
    // own.
    book.makeStandard();
    for (const SoakDrawing& drawing : soakDrawings()) {
        const QString name = QLatin1String(drawing.name);
        book.writeGif(QStringLiteral("logos/%1.gif").arg(name), QSize(57, 60), Qt::blue);
        for (size_t i = 0; i < drawing.pages.size(); ++i)
            book.writeGif(QStringLiteral("dibujos/%1/%2.gif").arg(name).arg(i + 1),
                          outlinedPage(drawing.pages[i]));
    }
    // A 13 x 11 green texture with one magenta pixel at the corner.
    QImage texture(13, 11, QImage::Format_RGB32);
    texture.fill(qRgb(10, 200, 30));
    texture.setPixel(0, 0, qRgb(250, 0, 250));
    book.writeGif(QStringLiteral("texturas/b.gif"), texture);
    // Each tool gets a copy of pato.gif under its own name.
    for (const char* tool : {"lapiz", "recta", "desplaza", "reduce", "aumenta"})
        QFile::copy(book.file(QStringLiteral("gifs/pato.gif")),
                    book.file(QStringLiteral("gifs/%1.gif").arg(QLatin1String(tool))));
    // Five silent cue files, sonido1 to sonido5.
    for (int cue = 1; cue <= 5; ++cue)
        book.writeText(QStringLiteral("sonidos/sonido%1.wav").arg(cue), test::silentWav());
}

int envNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    // An unset or empty variable gives the fallback; a non-numeric value gives atoi's 0, so "abc"
    // runs zero events.
    return value && *value ? std::atoi(value) : fallback;
}

// Random presses, moves, releases, double-clicks, page turns, undo bursts,
// tool, colour and texture changes against the real book. After every event
// the undo slot and the page number keep their ranges, and every coloured
// page on disk loads and is the size of its own uncoloured page.
// BINIMUS_SOAK_EVENTS and BINIMUS_SOAK_SEED choose a longer or other run.
TEST(Soak, RandomEventsKeepTheBookWhole) {
    const int events = envNumber("BINIMUS_SOAK_EVENTS", 3000);
    const auto seed = static_cast<std::uint32_t>(envNumber("BINIMUS_SOAK_SEED", 20261213));
    FixtureBook book;
    makeSoakBook(book);
    OpenBook open(book);
    Form1& f = open.form;
    f.Show();
    std::mt19937 random(seed);
    // Returns a uniform value in 0 to count - 1; count must be at least 1.
    const auto pick = [&](int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(random);
    };

    const std::vector<Control*> controls = test::everyControl(f);
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    // Seven values for the handlers' button argument, each indexed by pick(7).
    const int handlerButtons[] = {0, 1, 2, 3, 4, 5, 7};

    // A point on the canvas, mostly on the page, sometimes beyond it.
    const auto canvasPoint = [&] {
        // The size is read on every call, so after a page turn the points follow the new page.
        const QSize size = f.Picture1.Image().size();
        const int margin = 8;
        // x spans -8 to width + 7; for a width of 100 that is -8 to 107.
        return QPoint(pick(size.width() + 2 * margin) - margin,
                      pick(size.height() + 2 * margin) - margin);
    };

    struct PageFile {
        QString coloured;
        QSize size;
    };
    // Each page's expected coloured file is a .bmp beside its .gif, paired with that page's own
    // size.
    std::vector<PageFile> pageFiles;
    for (const SoakDrawing& drawing : soakDrawings())
        for (size_t i = 0; i < drawing.pages.size(); ++i)
            pageFiles.push_back({book.file(QStringLiteral("dibujos/%1/%2.bmp")
                                               .arg(QLatin1String(drawing.name))
                                               .arg(i + 1)),
                                 drawing.pages[i]});

    int saves = 0;
    for (int event = 0; event < events; ++event) {
        std::string what;
        // Twelve cases; cases 0 and 1 share the drag, so drags come twice as often as any other
        // event.
        switch (pick(12)) {
        case 0:
        case 1: { // a real press, drag and release on the canvas
            what = "canvas drag";
            QWidget* canvas = widgetOf(f.Picture1);
            const Qt::MouseButton button = buttons[pick(3)];
            // The release below uses the same button as this press, and the moves in between call
            // the handler directly.
            QTest::mousePress(canvas, button, {}, canvasPoint());
            for (int step = pick(4); step > 0; --step)
                f.Picture1_MouseMove(handlerButtons[pick(7)], 0,
                                     static_cast<float>(canvasPoint().x()),
                                     static_cast<float>(canvasPoint().y()));
            QTest::mouseRelease(canvas, button, {}, canvasPoint());
            break;
        }
        case 2: { // the handlers with any button combination, fractional points
            what = "canvas handlers";
            const int button = handlerButtons[pick(7)];
            const auto x = static_cast<float>(canvasPoint().x()) + 0.5f;
            const auto y = static_cast<float>(canvasPoint().y()) - 0.25f;
            f.Picture1_Mousedown(button, pick(8), x, y);
            f.Picture1_MouseMove(button, 0, x + 3, y + 2);
            f.Picture1_MouseUp(button, 0, x + 5, y - 1);
            break;
        }
        case 3: { // a click anywhere
            what = "click";
            QWidget* w =
                widgetOf(*controls[static_cast<size_t>(pick(static_cast<int>(controls.size())))]);
            QTest::mouseClick(w, buttons[pick(3)], {},
                              QPoint(pick(w->width() + 1), pick(w->height() + 1)));
            break;
        }
        case 4:
            what = "double-click";
            test::doubleClick(pick(2) ? widgetOf(f.Picture6) : widgetOf(f.Picture1),
                              QPoint(pick(20), pick(20)));
            break;
        case 5:
            what = "next page";
            f.command4_Click();
            break;
        case 6:
            what = "previous page";
            f.command3_click();
            break;
        case 7:
            // Next drawing two times in three, restore page otherwise.
            what = pick(3) ? "next drawing" : "restore page";
            if (what == "next drawing")
                f.Command5_Click();
            else
                f.Command1_Click();
            break;
        case 8:
            what = "undo burst";
            for (int n = 1 + pick(6); n > 0; --n)
                f.Command6_Click();
            break;
        case 9:
            what = "tool";
            f.Image2_Click(pick(6));
            break;
        case 10:
            what = "texture";
            f.Picture7_MouseDown({1, 0, static_cast<float>(pick(1500)), 10});
            break;
        case 11:
            what = "colour";
            if (pick(2))
                f.Picture6_mousedown(
                    {1, 0, static_cast<float>(pick(25)), static_cast<float>(pick(45))});
            else
                f.picture2_MouseDown(pick(16), {2, 0, 5, 5});
            break;
        }
        // Names the event and its kind in every failure message, so a failing run can be traced
        // back to its step.
        const std::string at = "event " + std::to_string(event) + " (" + what + ")";
        ASSERT_GE(f.UndoSlot, 0) << at;
        ASSERT_LE(f.UndoSlot, 3) << at;
        ASSERT_GE(f.PageNumber, 1) << at;
        ASSERT_LE(f.PageNumber, f.PageCount) << at;
        ASSERT_GE(f.DrawingIndex, 0) << at;
        ASSERT_LT(f.DrawingIndex, f.File1.ListCount()) << at;
        for (const PageFile& page : pageFiles) {
            // A page that has not been coloured yet has no file to check.
            if (!QFile::exists(page.coloured))
                continue;
            QImage saved;
            ASSERT_NO_THROW(saved = loadPicture(page.coloured))
                << at << ' ' << page.coloured.toStdString();
            ASSERT_EQ(saved.size(), page.size) << at << ' ' << page.coloured.toStdString();
        }
    }
    for (const PageFile& page : pageFiles)
        saves += QFile::exists(page.coloured);
    f.Command2_Click();
    EXPECT_EQ(open.ends, 1);
    EXPECT_TRUE(open.messages.isEmpty());
    // The run did colour pages, or it proved nothing about them.
    EXPECT_GT(saves, 0);
    // Prints the seed so that a failing run can be repeated with the same events.
    std::printf("soak: %d events, seed %u, %d coloured pages on disk\n", events, seed, saves);
}

} // namespace
} // namespace binimus
