#include "add_drawings_page.h"
#include "book_catalogue.h"
#include "parents_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace binimus::parents::test {
namespace {

class AddDrawings : public ParentsBook {
protected:
    void SetUp() override {
        ParentsBook::SetUp();
        page = std::make_unique<AddDrawingsPage>(book);
        page->setRights({.read = true, .add = true, .change = true});
    }
    QString text(const char* name) const { return page->findChild<QLabel*>(name)->text(); }
    bool enabled(const char* name) const {
        return page->findChild<QPushButton*>(name)->isEnabled();
    }
    void name(const QString& name) const { page->findChild<QLineEdit*>("name")->setText(name); }

    std::unique_ptr<AddDrawingsPage> page;
};

TEST_F(AddDrawings, EveryPageIsShownBeforeAnythingIsWrittenThenAdded) {
    const QString a = picture("jirafa.png", lineArt());
    const QString b = picture("otra.png", lineArt().transformed(QTransform().rotate(90)));
    page->addFiles({a, b});
    EXPECT_EQ(page->findChild<QLineEdit*>("name")->text(), "jirafa");
    EXPECT_FALSE(enabled("add"));
    const auto before = snapshot(book);
    ASSERT_TRUE(page->showPreview()) << text("message").toStdString();
    EXPECT_EQ(page->findChild<QListWidget*>("pages")->count(), 2);
    EXPECT_EQ(snapshot(book), before);
    EXPECT_TRUE(enabled("add"));
    ASSERT_TRUE(page->addToBook()) << text("message").toStdString();
    EXPECT_TRUE(QFile::exists(drawingFolder("jirafa") + "2.gif"));
    const QList<Drawing> drawings = readCatalogue(book);
    ASSERT_EQ(drawings.size(), 3);
    EXPECT_EQ(drawings[1].name, "jirafa");
    EXPECT_EQ(drawings[1].pages, 2);
    EXPECT_FALSE(enabled("add")) << "the next drawing starts afresh";
}

TEST_F(AddDrawings, ChangingTheNameAfterThePreviewAsksForItAgain) {
    page->addFiles({picture("jirafa.png", lineArt())});
    ASSERT_TRUE(page->showPreview());
    name("jirafa2");
    EXPECT_FALSE(enabled("add"));
    EXPECT_FALSE(page->addToBook());
    EXPECT_FALSE(QFile::exists(drawingFolder("jirafa2")));
}

TEST_F(AddDrawings, RefusalsLeaveTheBookAsItWas) {
    const auto before = snapshot(book);
    // A name that would escape the book.
    page->addFiles({picture("jirafa.png", lineArt())});
    name("../fuera");
    EXPECT_FALSE(page->showPreview());
    EXPECT_TRUE(text("message").contains("cannot be used")) << text("message").toStdString();
    EXPECT_FALSE(page->addToBook());
    // The name of a drawing the book has, without "add the pages".
    name("Zorro");
    EXPECT_FALSE(page->showPreview());
    EXPECT_TRUE(text("message").contains("already has")) << text("message").toStdString();
    // A file that cannot be read as a picture.
    AddDrawingsPage unreadable(book);
    unreadable.setRights({.read = true, .add = true});
    QFile text(dir.path() + "/nota.png");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    unreadable.addFiles({text.fileName(), dir.path() + "/missing.png"});
    EXPECT_FALSE(unreadable.showPreview());
    EXPECT_FALSE(unreadable.findChild<QPushButton*>("add")->isEnabled());
    EXPECT_FALSE(unreadable.addToBook());
    // A page that is no line drawing (all black).
    AddDrawingsPage dark(book);
    dark.setRights({.read = true, .add = true});
    QImage black(400, 300, QImage::Format_RGB32);
    black.fill(Qt::black);
    dark.addFiles({picture("noche.png", black)});
    EXPECT_FALSE(dark.showPreview());
    EXPECT_TRUE(dark.findChild<QListWidget*>("pages")->item(0)->text().contains("Not taken"));
    EXPECT_EQ(snapshot(book), before);
}

TEST_F(AddDrawings, PagesGoOntoAnExistingDrawing) {
    page->addFiles({picture("mas.png", lineArt())});
    name("zorro");
    page->findChild<QCheckBox*>("append")->setChecked(true);
    ASSERT_TRUE(page->showPreview()) << text("message").toStdString();
    ASSERT_TRUE(page->addToBook()) << text("message").toStdString();
    EXPECT_EQ(readCatalogue(book)[1].pages, 2);
}

TEST_F(AddDrawings, NothingCanBeAddedToABookThatCannotChange) {
    page->setRights({.read = true});
    EXPECT_FALSE(page->isEnabled());
    page->addFiles({picture("jirafa.png", lineArt())});
    EXPECT_FALSE(enabled("preview"));
}

} // namespace
} // namespace binimus::parents::test
