#include "book_files.h"
#include "book_layout.h"
#include "file_system.h"
#include "form1.h"
#include "form2.h"
#include "picture_file.h"
#include "tool_rules.h"
#include "widget_access.h"

#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace binimus {
namespace {

// The book the build makes, in the program folder beside the executable.
const QString ProgramFolder = QStringLiteral(BINIMUS_PROGRAM_DIR);

// Every picture the window designs name is compiled in and every content
// file the book opens is there: a misspelt resource or a renamed file
// would otherwise only show as an empty button or a blank page.
TEST(ShippedBook, TheMainWindowLoadsEveryPictureItsDesignNames) {
    Form1 f(ProgramFolder, [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    f.endProgram = [] {};
    f.Form_Load();
    EXPECT_FALSE(widgetOf(f.window())->windowIcon().isNull());
    EXPECT_FALSE(f.Picture3.Picture().isNull()) << "the pointer's arrow";
    for (const PictureButton* button :
         {&f.Command1, &f.Command2, &f.Command3, &f.Command4, &f.Command5, &f.Command6})
        EXPECT_FALSE(button->Picture().isNull());
    for (size_t tool = 0; tool < f.Image2.size(); ++tool)
        EXPECT_FALSE(f.Image2[tool]->Picture().isNull()) << "tool " << tool;
    EXPECT_FALSE(f.Picture6.Picture().isNull()) << "the palette";
    EXPECT_FALSE(f.Picture7.Picture().isNull()) << "the first texture";
    EXPECT_FALSE(f.Picture1.Picture().isNull()) << "page 1 of the first drawing";
    EXPECT_TRUE(f.CanvasPage.has_value());
    EXPECT_TRUE(f.Marchoso1.hasAnimation()) << "the paint bucket's animation";
}

TEST(ShippedBook, TheSplashWindowLoadsItsIllustrationAndEveryLetter) {
    Form2 splash(ProgramFolder);
    splash.Form_Load();
    EXPECT_FALSE(widgetOf(splash.window())->windowIcon().isNull());
    EXPECT_FALSE(splash.Picture1.Picture().isNull());
    for (size_t i = 0; i < splash.Image1.size(); ++i) {
        EXPECT_FALSE(splash.Image1[i]->Picture().isNull()) << "still letter " << i;
        EXPECT_TRUE(splash.Marchoso1[i]->hasAnimation()) << "letter animation " << i;
    }
}

TEST(ShippedBook, EveryDrawingHasItsPagesAndEveryContentFileLoads) {
    const QStringList logos = listFolderFiles(ProgramFolder + book::layout::LogosFolder);
    ASSERT_FALSE(logos.isEmpty());
    for (const QString& logo : logos) {
        EXPECT_NO_THROW(loadPicture(ProgramFolder + book::layout::LogosFolder + '/' + logo))
            << logo.toStdString();
        const QString folder = book::drawingFolderPath(ProgramFolder, logo);
        EXPECT_GE(book::countPages(folder), 1) << logo.toStdString();
    }
    for (const QString& palette : {book::layout::SmallPaletteFile, book::layout::LargePaletteFile})
        EXPECT_NO_THROW(loadPicture(ProgramFolder + palette)) << palette.toStdString();
    EXPECT_NO_THROW(loadPicture(ProgramFolder + book::layout::BackgroundTileFile));
    EXPECT_FALSE(listFolderFiles(ProgramFolder + book::layout::TexturesFolder).isEmpty());
    for (int tool = 0; tool < 6; ++tool)
        EXPECT_NO_THROW(loadPicture(ProgramFolder + book::layout::toolAnimationFile(tool))) << tool;
    for (const char* letter : book::layout::LetterAnimations)
        EXPECT_NO_THROW(loadPicture(ProgramFolder + book::layout::letterAnimationFile(letter)))
            << letter;
    for (int cue = 1; cue <= book::layout::CueCount; ++cue) {
        const QFileInfo file(ProgramFolder + book::layout::cueFile(cue));
        EXPECT_TRUE(file.isFile() && file.size() > 44) << "cue " << cue; // more than a header
    }
}

// Where a control's widget lies in the window's picture.
QRect rectInWindow(const Control& control, QWidget* window) {
    const QWidget* widget = widgetOf(control);
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()) & window->rect();
}

// How many pixels of each colour the part of the picture holds.
std::map<QRgb, int> colourCounts(const QImage& picture, const QRect& part) {
    std::map<QRgb, int> counts;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            ++counts[picture.pixel(x, y)];
    return counts;
}

// The pixels of the part that differ between the two pictures.
int differing(const QImage& before, const QImage& after, const QRect& part) {
    int count = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            count += before.pixel(x, y) != after.pixel(x, y);
    return count;
}

// A chosen tool's animation hides no colour, no swatch and no other tool:
// the control keeps its design size and the book's animations are drawn at
// it on a clear ground. Around the animation the palette, the swatches and
// the other tools are as they were, pixel for pixel; beneath a zoom tool's
// animation (over the top of the palette) every colour keeps most of its
// patch in sight.
TEST(ShippedBook, AChosenToolHidesNoColourSwatchOrOtherTool) {
    Form1 f(ProgramFolder, [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    f.endProgram = [] {};
    f.Form_Load();
    f.Show();
    for (int turns = 0; f.SmallMode && turns < 100; ++turns)
        f.Command5_Click(); // a large drawing: every tool and the large palette
    ASSERT_FALSE(f.SmallMode);
    QWidget* window = widgetOf(f.window());
    const auto picture = [&] {
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    f.Picture7_MouseDown({1, 0, 10, 10}); // every tool shown, no animation
    ASSERT_FALSE(f.Marchoso1.Visible());
    const QImage before = picture();
    const QRect palette = rectInWindow(f.Picture6, window);

    for (int tool = 0; tool < canvas::ToolCount; ++tool) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        f.Image2_Click(tool);
        ASSERT_TRUE(f.Marchoso1.hasAnimation());
        EXPECT_FLOAT_EQ(f.Marchoso1.Width(), 1350);
        EXPECT_FLOAT_EQ(f.Marchoso1.Height(), 1365);
        const QImage after = picture();
        const QRect animation = rectInWindow(f.Marchoso1, window);
        for (size_t i = 0; i < f.Picture2.size(); ++i)
            EXPECT_EQ(differing(before, after, rectInWindow(*f.Picture2[i], window)), 0)
                << "swatch " << i;
        for (int icon = 0; icon < canvas::ToolCount; ++icon) {
            if (icon == tool && !canvas::isZoomTool(tool))
                continue; // the animation plays in its place
            EXPECT_EQ(differing(before, after,
                                rectInWindow(*f.Image2[static_cast<size_t>(icon)], window)),
                      0)
                << "the picture of tool " << icon;
        }
        const QRect under = palette & animation;
        EXPECT_EQ(differing(before, after, palette) - differing(before, after, under), 0)
            << "the palette around the animation";
        const std::map<QRgb, int> shown = colourCounts(after, under);
        for (const auto& [colour, pixels] : colourCounts(before, under)) {
            const auto left = shown.find(colour);
            EXPECT_GE(left == shown.end() ? 0 : left->second * 2, pixels)
                << "palette colour " << std::hex << colour;
        }
        EXPECT_EQ(canvas::isZoomTool(tool), !under.isEmpty());
    }
}

} // namespace
} // namespace binimus
