/*
 * Drives the page that turns picture files into a new drawing of the book, or into more pages of
 * an existing one, through its preview and add steps. The fixture builds the page with full rights
 * and finds its widgets by object name. ran starts a preview or an add and serves events until the
 * finished signal gives the outcome. Gate pauses the worker thread at a named step through the
 * page's step hook, so a test can inspect the window mid-run, cancel, or watch pages arrive one at
 * a time. Add is enabled only after a successful preview, and every refusal leaves the book's
 * snapshot unchanged.
 */
#include "add_drawings_page.h"
#include "book_catalogue.h"
#include "child_pages_page.h"
#include "main_window.h"
#include "parents_fixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <atomic>
#include <cstring>
#include <semaphore>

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
    bool preview(AddDrawingsPage& on) const {
        return ran(on, [&] { on.showPreview(); });
    }
    bool add(AddDrawingsPage& on) const {
        return ran(on, [&] { on.addToBook(); });
    }
    // Runs a preview or an add on its thread to its end, the window's
    // events served meanwhile: whether it succeeded.
    static bool ran(AddDrawingsPage& on, const std::function<void()>& start) {
        // finished may be emitted before start returns. The loop is therefore entered only while
        // no result has arrived; a quit sent before exec would not stop a loop started afterwards.
        std::optional<bool> result;
        QEventLoop loop;
        QObject::connect(&on, &AddDrawingsPage::finished, &loop, [&](bool succeeded) {
            result = succeeded;
            loop.quit();
        });
        start();
        if (!result)
            loop.exec();
        return *result;
    }

    std::unique_ptr<AddDrawingsPage> page;
};

// Two files make a two-page drawing named after the first file. The preview fills the list without
// writing anything. Only the add makes the catalogue grow to three entries, with jirafa second and
// holding 2 pages.
TEST_F(AddDrawings, EveryPageIsShownBeforeAnythingIsWrittenThenAdded) {
    const QString a = picture("jirafa.png", lineArt());
    const QString b = picture("otra.png", lineArt().transformed(QTransform().rotate(90)));
    page->addFiles({a, b});
    EXPECT_EQ(page->findChild<QLineEdit*>("name")->text(), "jirafa");
    EXPECT_FALSE(enabled("add"));
    const auto before = snapshot(book);
    ASSERT_TRUE(preview(*page)) << text("message").toStdString();
    EXPECT_EQ(page->findChild<QListWidget*>("pages")->count(), 2);
    EXPECT_EQ(snapshot(book), before);
    EXPECT_TRUE(enabled("add"));
    ASSERT_TRUE(add(*page)) << text("message").toStdString();
    EXPECT_TRUE(QFile::exists(drawingFolder("jirafa") + "2.gif"));
    const QList<Drawing> drawings = readCatalogue(book);
    ASSERT_EQ(drawings.size(), 3);
    EXPECT_EQ(drawings[1].name, "jirafa");
    EXPECT_EQ(drawings[1].pages, 2);
    EXPECT_FALSE(enabled("add")) << "the next drawing starts afresh";
}

TEST_F(AddDrawings, TheAddPutsInThePagesShownWithoutReadingThemAgain) {
    const QString file = picture("jirafa.png", lineArt());
    page->addFiles({file});
    ASSERT_TRUE(preview(*page)) << text("message").toStdString();
    // Changed after the preview: a page that would be refused.
    QImage black(400, 300, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(file));
    ASSERT_TRUE(add(*page)) << text("message").toStdString();
    EXPECT_EQ(readCatalogue(book)[1].pages, 1);
    EXPECT_TRUE(QImage(drawingFolder("jirafa") + "1.gif").pixelColor(0, 0) == Qt::white);
    // A short summary; the page table only on demand.
    EXPECT_FALSE(text("message").contains('\n')) << text("message").toStdString();
    EXPECT_TRUE(page->findChild<QPlainTextEdit*>("details")->toPlainText().contains("jirafa/1"));
}

// Holds the import's thread at a step of a name (the first, or the one after
// `passing` of them) until opened.
class Gate {
public:
    add_drawing::StepHook at(const char* step, int passing = 0) {
        passing_ = passing;
        return [this, step](const char* now) {
            // A match first compares passing_ with zero and then decrements it. With passing 1,
            // the first match only counts down and the second one holds. armed_ is cleared on the
            // first hold, so a Gate holds the thread at most once and later matches go straight
            // through.
            if (std::strcmp(now, step) == 0 && passing_-- == 0 && armed_.exchange(false)) {
                // The thread reports that it is held, then blocks until open releases it.
                reached_.release();
                open_.acquire();
            }
        };
    }
    // Serves the window's events until the thread is held.
    void waitUntilHeld() {
        // Serving events while waiting keeps the thread's queued signals reaching the window.
        while (!reached_.try_acquire())
            QCoreApplication::processEvents();
    }
    void open() { open_.release(); }

private:
    std::atomic<bool> armed_ = true;
    std::atomic<int> passing_ = 0;
    // Both semaphores start at zero: reached_ carries the signal from thread to test, and open_
    // carries it from test to thread.
    std::binary_semaphore reached_{0};
    std::binary_semaphore open_{0};
};

TEST_F(AddDrawings, ThePreviewAndTheAddRunBesideTheWindowAndCancelWritesNothing) {
    MainWindow window(book);
    window.show();
    AddDrawingsPage& add = *window.addDrawingsPage();
    add.addFiles({picture("jirafa.png", lineArt()), picture("otra.png", lineArt())});
    const auto before = snapshot(book);
    // Starts a run and pauses it at a step. It checks that the page shows busy, progress visible
    // and name locked, and switches tabs to show the window still responds. It then cancels,
    // releases the thread and waits for finished. The hook is cleared before the local Gate it
    // refers to goes out of scope.
    const auto held = [&](const char* step, const std::function<void()>& start) {
        Gate gate;
        add.setStepHook(gate.at(step));
        std::optional<bool> result;
        QObject::connect(&add, &AddDrawingsPage::finished, &add,
                         [&](bool succeeded) { result = succeeded; });
        start();
        gate.waitUntilHeld();
        EXPECT_TRUE(add.isWorking());
        EXPECT_TRUE(add.findChild<QProgressBar*>("progress")->isVisible());
        EXPECT_FALSE(add.findChild<QLineEdit*>("name")->isEnabled());
        // Another tab answers while the pages are cleaned.
        window.showPart(2);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.childPagesPage()->isVisible());
        EXPECT_FALSE(add.isVisible());
        window.showPart(0);
        add.findChild<QPushButton*>("cancel")->click();
        gate.open();
        while (!result)
            QCoreApplication::processEvents();
        add.setStepHook({});
        return *result;
    };
    // A cancelled preview reports failure and leaves add disabled.
    EXPECT_FALSE(held("drawing a page", [&] { add.showPreview(); }));
    EXPECT_FALSE(add.findChild<QPushButton*>("add")->isEnabled());
    EXPECT_EQ(snapshot(book), before);

    ASSERT_TRUE(ran(add, [&] { add.showPreview(); }));
    // With a finished preview kept, a cancelled add writes nothing and add stays enabled, so the
    // next add needs no new preview.
    EXPECT_FALSE(held("staging the pages", [&] { add.addToBook(); }));
    EXPECT_EQ(snapshot(book), before) << "a cancelled add writes nothing";
    EXPECT_TRUE(add.findChild<QPushButton*>("add")->isEnabled()) << "the preview is kept";
    EXPECT_TRUE(ran(add, [&] { add.addToBook(); }));
    EXPECT_EQ(readCatalogue(book)[1].pages, 2);
}

TEST_F(AddDrawings, ThePreviewShowsEachPageAsSoonAsItIsCleaned) {
    page->addFiles({picture("jirafa.png", lineArt()), picture("otra.png", lineArt())});
    Gate gate;
    // The gate holds at the second "drawing a page", so the first page's entry has to reach the
    // list while the thread is still paused.
    page->setStepHook(gate.at("drawing a page", 1));
    std::optional<bool> result;
    QObject::connect(page.get(), &AddDrawingsPage::finished, page.get(),
                     [&](bool succeeded) { result = succeeded; });
    page->showPreview();
    gate.waitUntilHeld();
    auto* pages = page->findChild<QListWidget*>("pages");
    // The page comes as a queued event: served for a while, never for ever.
    for (const QDeadlineTimer patience(10000); pages->count() < 1 && !patience.hasExpired();)
        QCoreApplication::processEvents();
    EXPECT_EQ(pages->count(), 1);
    EXPECT_TRUE(page->isWorking()) << "the first page is shown while the second is cleaned";
    EXPECT_TRUE(pages->count() > 0 && pages->item(0)->text().startsWith("jirafa.png"));
    gate.open();
    while (!result)
        QCoreApplication::processEvents();
    EXPECT_TRUE(*result) << text("message").toStdString();
    EXPECT_EQ(pages->count(), 2) << "each page once";
}

// Renaming after the preview disables add. An add attempted anyway fails and creates no folder
// under the new name.
TEST_F(AddDrawings, ChangingTheNameAfterThePreviewAsksForItAgain) {
    page->addFiles({picture("jirafa.png", lineArt())});
    ASSERT_TRUE(preview(*page));
    name("jirafa2");
    EXPECT_FALSE(enabled("add"));
    EXPECT_FALSE(add(*page));
    EXPECT_FALSE(QFile::exists(drawingFolder("jirafa2")));
}

// Every refusal is checked against one snapshot taken at the start, so none of them may write
// anything. The unreadable and dark cases use their own pages, with read and add rights only.
TEST_F(AddDrawings, RefusalsLeaveTheBookAsItWas) {
    const auto before = snapshot(book);
    // A name that would escape the book.
    page->addFiles({picture("jirafa.png", lineArt())});
    name("../fuera");
    EXPECT_FALSE(preview(*page));
    EXPECT_TRUE(text("message").contains("cannot be used")) << text("message").toStdString();
    EXPECT_FALSE(add(*page));
    // The name of a drawing the book has, without "add the pages".
    name("Zorro");
    EXPECT_FALSE(preview(*page));
    EXPECT_TRUE(text("message").contains("already has")) << text("message").toStdString();
    // A file that cannot be read as a picture.
    AddDrawingsPage unreadable(book);
    unreadable.setRights({.read = true, .add = true});
    QFile text(dir.path() + "/nota.png");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    unreadable.addFiles({text.fileName(), dir.path() + "/missing.png"});
    EXPECT_FALSE(preview(unreadable));
    EXPECT_FALSE(unreadable.findChild<QPushButton*>("add")->isEnabled());
    EXPECT_FALSE(add(unreadable));
    // A page that is no line drawing (all black).
    AddDrawingsPage dark(book);
    dark.setRights({.read = true, .add = true});
    QImage black(400, 300, QImage::Format_RGB32);
    black.fill(Qt::black);
    dark.addFiles({picture("noche.png", black)});
    EXPECT_FALSE(preview(dark));
    EXPECT_TRUE(dark.findChild<QListWidget*>("pages")->item(0)->text().contains("Not taken"));
    EXPECT_EQ(snapshot(book), before);
}

// With append ticked, the name of an existing drawing is accepted, and the second catalogue entry
// goes from 1 page to 2.
TEST_F(AddDrawings, PagesGoOntoAnExistingDrawing) {
    page->addFiles({picture("mas.png", lineArt())});
    name("zorro");
    page->findChild<QCheckBox*>("append")->setChecked(true);
    ASSERT_TRUE(preview(*page)) << text("message").toStdString();
    ASSERT_TRUE(add(*page)) << text("message").toStdString();
    EXPECT_EQ(readCatalogue(book)[1].pages, 2);
}

// Read-only rights disable the whole page: files can still be listed, but preview stays disabled.
TEST_F(AddDrawings, NothingCanBeAddedToABookThatCannotChange) {
    page->setRights({.read = true});
    EXPECT_FALSE(page->isEnabled());
    page->addFiles({picture("jirafa.png", lineArt())});
    EXPECT_FALSE(enabled("preview"));
}

} // namespace
} // namespace binimus::parents::test
