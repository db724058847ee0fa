#include "book_locks.h"
#include "open_book.h"

#include <QFile>
#include <gtest/gtest.h>

namespace binimus {
namespace {

using test::FixtureBook;
using test::OpenBook;

// A book whose first drawing has pages 1, 2 and 4 and coloured pages 1, 2
// and 4 (1.bmp is blue), and whose second drawing has a coloured page 1.
void makeColouredBook(const FixtureBook& book) {
    book.makeStandard();
    QFile::remove(book.file(QStringLiteral("dibujos/casa/3.gif")));
    book.writeGif(QStringLiteral("dibujos/casa/4.gif"), QSize(100, 80), Qt::white);
    book.writeBmp(QStringLiteral("dibujos/casa/1.bmp"), QSize(100, 80), Qt::blue);
    book.writeBmp(QStringLiteral("dibujos/casa/2.bmp"), QSize(100, 80), Qt::blue);
    book.writeBmp(QStringLiteral("dibujos/casa/4.bmp"), QSize(100, 80), Qt::blue);
    book.writeBmp(QStringLiteral("dibujos/pez/1.bmp"), QSize(120, 90), Qt::blue);
}

TEST(EraseSwitch, DecidesWhetherColouredPagesSurviveTheStart) {
    const struct {
        const char* file; // nullptr: no switch file
        QByteArray content;
        bool erased;
    } cases[] = {
        {nullptr, "", true},
        {"borra.txt", "NO\n", false}, // what `echo NO > borra.txt` writes
        {"borra.txt", "no\n", false},
        {"borra.txt", "NO\r\n", false},
        {"borra.txt", "NO\r", false},
        {"borra.txt", "No", false},
        {"borra.txt", "NO\nSI\n", false}, // only the first line counts
        {"borra.txt", " NO\n", true},
        {"borra.txt", "NONE\n", true},
        {"borra.txt", "", true},
        {"BORRA.TXT", "NO\n", true},
    };
    for (const auto& c : cases) {
        FixtureBook book;
        makeColouredBook(book);
        if (c.file)
            book.writeText(QLatin1String(c.file), c.content);
        OpenBook open(book);
        const std::string label = (c.file ? c.file : "none") + (": " + c.content.toStdString());
        EXPECT_EQ(QFile::exists(book.file(QStringLiteral("dibujos/casa/1.bmp"))), !c.erased)
            << label;
        EXPECT_EQ(QFile::exists(book.file(QStringLiteral("dibujos/pez/1.bmp"))), !c.erased)
            << label;
        // Beyond the first missing page a coloured page is never touched.
        EXPECT_TRUE(QFile::exists(book.file(QStringLiteral("dibujos/casa/4.bmp")))) << label;
        // The canvas shows the coloured page 1 when it is kept.
        EXPECT_EQ(open.form.Picture1.Point(5, 5), c.erased ? colours::White : packColour(0, 0, 255))
            << label;
        EXPECT_EQ(open.form.PageCount, 2) << label;
    }
}

TEST(EraseSwitch, ErasesEveryDrawingAndTheCounterEndsAtTheLastRun) {
    FixtureBook book;
    makeColouredBook(book);
    // Without a "1.gif" the first drawing has no run to erase; the second
    // drawing is erased all the same.
    QFile::remove(book.file(QStringLiteral("dibujos/casa/1.gif")));
    OpenBook open(book);
    EXPECT_FALSE(QFile::exists(book.file(QStringLiteral("dibujos/pez/1.bmp"))));
    EXPECT_TRUE(QFile::exists(book.file(QStringLiteral("dibujos/casa/1.bmp"))));
    EXPECT_EQ(open.form.PageCount, 0);
    // Its coloured page 1, outside the run, was kept and is what page 1 shows.
    EXPECT_EQ(open.form.Picture1.Point(5, 5), packColour(0, 0, 255));
}

} // namespace
} // namespace binimus

namespace binimus {
namespace {

// The parents' window clears, removes and hides only while no book is open
// on the book folder: the open book holds it from before its start-up
// clearing until it ends.
TEST(EraseSwitch, TheOpenBookHoldsItsFolderAgainstClearingUntilItEnds) {
    test::FixtureBook book;
    makeColouredBook(book);
    EXPECT_FALSE(book::holdBookClosed(book.path()).busy());
    {
        test::OpenBook open(book);
        EXPECT_TRUE(book::holdBookClosed(book.path()).busy());
        // Imports may run beside it.
        EXPECT_FALSE(book::holdImports(book.path()).busy());
    }
    EXPECT_FALSE(book::holdBookClosed(book.path()).busy());
}

} // namespace
} // namespace binimus
