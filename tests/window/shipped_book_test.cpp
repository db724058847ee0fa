#include "book_files.h"
#include "book_layout.h"
#include "file_system.h"
#include "form1.h"
#include "form2.h"
#include "picture_file.h"
#include "widget_access.h"

#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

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

} // namespace
} // namespace binimus
