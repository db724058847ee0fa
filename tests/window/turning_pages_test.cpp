#include "book_layout.h"
#include "open_book.h"
#include "widget_access.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

constexpr Colour Cyan = packColour(0, 255, 255);
constexpr Colour Blue = packColour(0, 0, 255);

// A book whose pages tell themselves apart by colour and size: casa has
// three pages, pez_peque (a small drawing) one, vacio no page 1 at all.
// Each logo has its own colour; the five cues are there.
struct PagesBook {
    PagesBook() {
        book.writeGif(QStringLiteral("logos/casa.gif"), QSize(57, 60), Qt::blue);
        book.writeGif(QStringLiteral("dibujos/casa/1.gif"), QSize(100, 80), Qt::white);
        book.writeGif(QStringLiteral("dibujos/casa/2.gif"), QSize(60, 50), Qt::yellow);
        book.writeGif(QStringLiteral("dibujos/casa/3.gif"), QSize(140, 70), Qt::cyan);
        book.writeGif(QStringLiteral("logos/pez_peque.gif"), QSize(57, 60), Qt::red);
        book.writeGif(QStringLiteral("dibujos/pez_peque/1.gif"), QSize(120, 90), Qt::white);
        book.writeGif(QStringLiteral("logos/vacio.gif"), QSize(57, 60), Qt::green);
        book.writeGif(QStringLiteral("dibujos/vacio/2.gif"), QSize(90, 90), Qt::white);
        book.writeBmp(QStringLiteral("paletas/paletagrande.bmp"), QSize(20, 40), Qt::green);
        book.writeBmp(QStringLiteral("paletas/paletapeque.bmp"), QSize(20, 20), Qt::magenta);
        for (int cue = 1; cue <= book::layout::CueCount; ++cue)
            book.writeText(book::layout::cueFile(cue).mid(1), test::silentWav());
    }
    QString cue(int n) const { return book.path() + book::layout::cueFile(n); }
    QString page(const QString& drawing, const QString& name) const {
        return book.file(QStringLiteral("dibujos/") + drawing + '/' + name);
    }
    // Every coloured page in the book, as drawing/name.
    QStringList colouredPages() const {
        QStringList found;
        QDirIterator it(book.file(QStringLiteral("dibujos")), {QStringLiteral("*.bmp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(book.file(QStringLiteral("dibujos"))).relativeFilePath(it.next());
        found.sort();
        return found;
    }
    FixtureBook book;
};

// What a canvas tool does to the page: marks it changed and paints into the
// persistent image.
void colourCanvas(Form1& f, Colour colour) {
    f.PageModified = true;
    f.Picture1.setAutoRedraw(true);
    f.Picture1.PSet(3, 4, colour);
}

Colour savedPixel(const QString& path) {
    const QImage saved(path);
    return saved.isNull() ? InvalidColour : fromQRgb(saved.pixel(3, 4));
}

// The canvas sits in the middle of its viewport (within the rounding).
void expectCentred(const Form1& f) {
    EXPECT_NEAR(2 * f.Picture1.Top() + f.Picture1.Height(), f.Picture5.Height(), 1.5);
    EXPECT_NEAR(2 * f.Picture1.Left() + f.Picture1.Width(), f.Picture5.Width(), 1.5);
}

TEST(TurningPages, NextAndPreviousWrapAtBothEndsOfTheDrawing) {
    PagesBook b;
    OpenBook open(b.book);
    Form1& f = open.form;
    ASSERT_EQ(f.PageCount, 3);
    struct Step {
        void (Form1::*click)();
        int page;
        Colour colour;
        QSize size;
        int cue;
    };
    const Step steps[] = {
        {&Form1::command4_Click, 2, colours::Yellow, {60, 50}, 1},
        {&Form1::command4_Click, 3, Cyan, {140, 70}, 1},
        {&Form1::command4_Click, 1, colours::White, {100, 80}, 1}, // last page -> first
        {&Form1::command3_click, 3, Cyan, {140, 70}, 2},           // first page -> last
        {&Form1::command3_click, 2, colours::Yellow, {60, 50}, 2},
        {&Form1::command3_click, 1, colours::White, {100, 80}, 2},
    };
    for (const Step& step : steps) {
        (f.*step.click)();
        SCOPED_TRACE(step.page);
        EXPECT_EQ(f.PageNumber, step.page);
        EXPECT_EQ(f.Picture1.Point(1, 1), step.colour);
        EXPECT_EQ(f.Picture1.Image().size(), step.size);
        expectCentred(f);
        EXPECT_EQ(f.cues().lastPlayed(), b.cue(step.cue));
    }
    EXPECT_EQ(f.DrawingIndex, 0);
    EXPECT_TRUE(b.colouredPages().isEmpty()); // nothing was changed, nothing saved
}

TEST(TurningPages, ASinglePageTurnsToItselfAndIsSavedWhenChanged) {
    PagesBook b;
    OpenBook open(b.book);
    Form1& f = open.form;
    f.Command5_Click();
    ASSERT_EQ(f.PageCount, 1);
    const QString saved = b.page(QStringLiteral("pez_peque"), QStringLiteral("1.bmp"));

    colourCanvas(f, colours::Red);
    f.command4_Click();
    EXPECT_EQ(f.PageNumber, 1);
    EXPECT_EQ(savedPixel(saved), colours::Red);
    EXPECT_EQ(f.Picture1.Point(3, 4), colours::Red); // shown again from its coloured page
    EXPECT_FALSE(f.PageModified);
    EXPECT_FALSE(f.Picture1.AutoRedraw());
    EXPECT_TRUE(f.Picture1.AutoSize());

    colourCanvas(f, colours::Green);
    f.command3_click();
    EXPECT_EQ(f.PageNumber, 1);
    EXPECT_EQ(savedPixel(saved), colours::Green);
    EXPECT_EQ(f.Picture1.Point(3, 4), colours::Green);
    EXPECT_TRUE(f.PageModified); // the previous-page button keeps the flag
    EXPECT_EQ(b.colouredPages(), QStringList{QStringLiteral("pez_peque/1.bmp")});
}

TEST(TurningPages, NextDrawingWrapsToTheFirstWithItsColouredPageAndLogo) {
    PagesBook b;
    OpenBook open(b.book);
    Form1& f = open.form;
    b.book.writeBmp(QStringLiteral("dibujos/casa/1.bmp"), QSize(100, 80), Qt::blue);
    f.command4_Click();
    ASSERT_EQ(f.PageNumber, 2);

    f.Command5_Click();
    EXPECT_EQ(f.DrawingIndex, 1);
    EXPECT_EQ(f.PageNumber, 1);
    EXPECT_EQ(f.PageCount, 1);
    EXPECT_EQ(fromQRgb(f.Command5.Picture().pixel(0, 0)), colours::Red);
    EXPECT_TRUE(f.SmallMode);
    EXPECT_EQ(f.Command5.BackColor(), colours::Green);
    EXPECT_EQ(f.Picture1.Image().size(), QSize(120, 90));
    expectCentred(f);
    EXPECT_EQ(f.cues().lastPlayed(), b.cue(3));

    colourCanvas(f, colours::Magenta);
    f.Command5_Click(); // to vacio, which has no page 1
    f.Command5_Click(); // past the last entry: back to casa
    EXPECT_EQ(f.DrawingIndex, 0);
    EXPECT_EQ(f.PageNumber, 1);
    EXPECT_EQ(f.PageCount, 3);
    EXPECT_EQ(fromQRgb(f.Command5.Picture().pixel(0, 0)), Blue);
    EXPECT_FALSE(f.SmallMode);
    EXPECT_EQ(f.Command5.BackColor(), colours::Yellow);
    EXPECT_EQ(f.Picture1.Point(1, 1), Blue); // its coloured page
    expectCentred(f);
    EXPECT_TRUE(f.PageModified); // kept by the next-drawing button
    EXPECT_EQ(savedPixel(b.page(QStringLiteral("pez_peque"), QStringLiteral("1.bmp"))),
              colours::Magenta);
}

TEST(TurningPages, ADrawingWithoutPageOneSavesNothingOfItsOwn) {
    PagesBook b;
    OpenBook open(b.book);
    Form1& f = open.form;
    f.Command5_Click();
    colourCanvas(f, colours::Magenta);
    f.Command5_Click(); // saves pez_peque page 1 and opens vacio
    ASSERT_EQ(f.DrawingIndex, 2);
    EXPECT_EQ(f.PageCount, 0);
    EXPECT_EQ(f.Picture1.Point(3, 4), colours::Magenta); // the canvas keeps what it shows
    ASSERT_TRUE(f.PageModified);

    struct Step {
        void (Form1::*click)();
        int page;
    };
    const Step steps[] = {{&Form1::command3_click, 0}, // 1 - 1 = 0 -> PageCount, 0
                          {&Form1::command3_click, 0}, // 0 - 1 = -1 -> PageCount, 0
                          {&Form1::command4_Click, 1}, // 0 < 0 fails -> 1
                          {&Form1::command4_Click, 1}};
    for (const Step& step : steps) {
        colourCanvas(f, colours::Green);
        (f.*step.click)();
        EXPECT_EQ(f.PageNumber, step.page);
        EXPECT_EQ(f.Picture1.Point(3, 4), colours::Green);
    }
    f.Command2_Click();
    // The picture on the canvas belongs to pez_peque: what is coloured on it
    // is kept as pez_peque's page, never written as a page of vacio.
    EXPECT_EQ(QDir(b.page(QStringLiteral("vacio"), {})).entryList(QDir::Files),
              QStringList{QStringLiteral("2.gif")});
    EXPECT_EQ(b.colouredPages(), QStringList{QStringLiteral("pez_peque/1.bmp")});
    EXPECT_EQ(savedPixel(b.page(QStringLiteral("pez_peque"), QStringLiteral("1.bmp"))),
              colours::Green);
}

// A page whose picture cannot be read leaves the page before it on the
// canvas. What the child colours there is kept as that page, as if it had
// been coloured before the turn, whether the child turns on or leaves.
TEST(TurningPages, ColouringOverAnUnreadablePageIsKeptAsThePageShown) {
    const struct {
        const char* what;
        const char* damaged; // the page file that cannot be read
        void (Form1::*turn)();
    } cases[] = {
        {"next page", "casa/2.gif", &Form1::command4_Click},
        {"previous page", "casa/3.gif", &Form1::command3_click},
        {"first page of the next drawing", "pez_peque/1.gif", &Form1::Command5_Click},
    };
    for (const auto& c : cases) {
        for (const bool leave : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (leave ? ", then leaving" : ", then turning on"));
            PagesBook b;
            const QString damaged =
                b.book.file(QStringLiteral("dibujos/") + QLatin1String(c.damaged));
            b.book.writeText(QStringLiteral("dibujos/") + QLatin1String(c.damaged),
                             "GIF89a, but nothing more");
            OpenBook open(b.book);
            Form1& f = open.form;
            (f.*c.turn)();
            ASSERT_EQ(f.Picture1.Image().size(), QSize(100, 80)) << "casa's first page stays";
            EXPECT_EQ(f.CanvasPage, (Form1::PageRef{0, 1}));
            colourCanvas(f, Blue);
            if (leave)
                f.Command2_Click();
            else
                (f.*c.turn)();
            EXPECT_EQ(b.colouredPages(), QStringList{QStringLiteral("casa/1.bmp")});
            EXPECT_EQ(savedPixel(b.page(QStringLiteral("casa"), QStringLiteral("1.bmp"))), Blue);
            QFile file(damaged);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("GIF89a, but nothing more"));
            if (leave)
                continue;
            // Coming back to the page shows the colouring.
            f.DrawingIndex = 0;
            f.ShowPage(1);
            EXPECT_EQ(f.Picture1.Point(3, 4), Blue);
        }
    }
}

TEST(TurningPages, RestoreDeletesOnlyTheColouredPageUnderItsExactName) {
    PagesBook b;
    OpenBook open(b.book);
    Form1& f = open.form;
    const QString coloured = b.page(QStringLiteral("casa"), QStringLiteral("1.bmp"));

    // With a coloured page: it goes, and the uncoloured page comes back where
    // the canvas is.
    colourCanvas(f, colours::Red);
    f.command4_Click();
    f.command3_click();
    ASSERT_EQ(f.Picture1.Point(3, 4), colours::Red);
    ASSERT_FALSE(f.PageModified);
    f.Picture1.setTop(0);
    f.Command1_Click();
    EXPECT_FALSE(QFile::exists(coloured));
    EXPECT_EQ(f.Picture1.Point(3, 4), colours::White);
    EXPECT_EQ(f.Picture1.Top(), 0); // not centred again
    EXPECT_FALSE(f.PageModified);
    EXPECT_EQ(f.cues().lastPlayed(), b.cue(4));

    // Without one (only a name in other letters): nothing is deleted, the
    // uncoloured page is loaded, and the flag is kept, so that the next page
    // saves the restored page as it is shown.
    b.book.writeBmp(QStringLiteral("dibujos/casa/1.BMP"), QSize(100, 80), Qt::blue);
    colourCanvas(f, colours::Green);
    f.Command1_Click();
    EXPECT_TRUE(QFile::exists(b.page(QStringLiteral("casa"), QStringLiteral("1.BMP"))));
    EXPECT_EQ(f.Picture1.Point(3, 4), colours::White);
    EXPECT_TRUE(f.PageModified);
    EXPECT_FALSE(QFile::exists(coloured)); // restoring saves nothing

    f.command4_Click();
    EXPECT_EQ(savedPixel(coloured), colours::White);
    EXPECT_EQ(QImage(coloured).size(), QSize(100, 80));
}

TEST(LeavingTheBook, WritesOnlyAChangedPageAndEndsOnce) {
    {
        PagesBook b;
        OpenBook open(b.book);
        open.form.Command2_Click();
        EXPECT_EQ(open.ends, 1);
        EXPECT_TRUE(b.colouredPages().isEmpty());
        EXPECT_TRUE(open.form.cues().lastPlayed().isEmpty()); // no cue, not even a beep
        EXPECT_EQ(open.form.cues().beeps(), 0);
    }
    PagesBook b;
    OpenBook open(b.book);
    Form1& f = open.form;
    f.Show();
    colourCanvas(f, colours::Red);
    f.command3_click(); // saves page 1, keeps the flag on page 3
    f.Command2_Click();
    EXPECT_EQ(open.ends, 1);
    EXPECT_EQ(b.colouredPages(),
              (QStringList{QStringLiteral("casa/1.bmp"), QStringLiteral("casa/3.bmp")}));
    EXPECT_EQ(savedPixel(b.page(QStringLiteral("casa"), QStringLiteral("3.bmp"))), Cyan);
    // The program is ending: a second way out does nothing more.
    QFile::remove(b.page(QStringLiteral("casa"), QStringLiteral("3.bmp")));
    EXPECT_TRUE(widgetOf(f.window())->close());
    EXPECT_EQ(open.ends, 1);
    EXPECT_EQ(b.colouredPages(), QStringList{QStringLiteral("casa/1.bmp")});
}

TEST(LeavingTheBook, ClosingTheWindowByItsFrameKeepsTheChangedPage) {
    PagesBook b;
    OpenBook open(b.book);
    Form1& f = open.form;
    f.Show();
    colourCanvas(f, colours::Red);
    ASSERT_TRUE(widgetOf(f.window())->close());
    EXPECT_EQ(open.ends, 1);
    EXPECT_EQ(savedPixel(b.page(QStringLiteral("casa"), QStringLiteral("1.bmp"))), colours::Red);
}

TEST(TurningPages, AFailedSaveKeepsTheEarlierColouredPageOnDiskAndTheBookGoesOn) {
    PagesBook b;
    OpenBook open(b.book);
    Form1& f = open.form;
    const QString folder = b.page(QStringLiteral("casa"), {});
    b.book.writeBmp(QStringLiteral("dibujos/casa/1.bmp"), QSize(100, 80), Qt::blue);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    struct Restore {
        QString folder;
        ~Restore() {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    } restore{folder};
    if (::access(folder.toLocal8Bit().constData(), W_OK) == 0)
        GTEST_SKIP() << "this user may write into a read-only folder (root): the save cannot be "
                        "made to fail";

    colourCanvas(f, colours::Red);
    f.command4_Click();
    EXPECT_EQ(savedPixel(folder + QStringLiteral("1.bmp")), Blue); // the earlier colouring
    EXPECT_EQ(f.PageNumber, 2);                                    // the page turned all the same
    EXPECT_EQ(f.Picture1.Point(1, 1), colours::Yellow);
    EXPECT_EQ(f.cues().lastPlayed(), b.cue(1));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 4); // no temporary file left

    // The colouring that could not be saved is kept: back on the page, it shows.
    f.command3_click();
    ASSERT_EQ(f.Picture1.Point(1, 1), colours::Red);
    // Restoring drops it, but cannot delete the coloured page on disk: the
    // uncoloured page is shown all the same, and the one on disk comes back
    // when the page is.
    f.Command1_Click();
    EXPECT_EQ(f.Picture1.Point(1, 1), colours::White);
    EXPECT_EQ(f.cues().lastPlayed(), b.cue(4));
    f.command4_Click();
    f.command3_click();
    EXPECT_EQ(f.Picture1.Point(1, 1), Blue);
}

} // namespace
} // namespace binimus
