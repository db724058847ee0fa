/*
 * Tests the helpers that turn drawing-list entries into names and folders, count a drawing's
 * pages, erase its coloured pages and read the erase switch. Each test builds its own FixtureBook,
 * writes placeholder files into it and checks one helper against that layout.
 */
#include "book_files.h"
#include "fixture_book.h"
#include "platform_error.h"

#include <QFile>
#include <gtest/gtest.h>

namespace binimus {
namespace {

using test::FixtureBook;

// Only the length decides: "xpeque" keeps "xp", a four-character entry gives an empty name, and
// anything shorter gives no name, so the folder path for "ab" throws.
TEST(BookFiles, DrawingNameDropsTheLastFourCharactersWhateverTheyAre) {
    const struct {
        const char* entry;
        const char* name; // nullptr: no name
    } cases[] = {{"fish.gif", "fish"}, {"peque.bmp", "peque"}, {"xpeque", "xp"},
                 {"abcd", ""},         {"abc", nullptr},       {"", nullptr}};
    for (const auto& c : cases) {
        const auto name = book::drawingName(QString::fromUtf8(c.entry));
        if (c.name)
            EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.entry;
        else
            EXPECT_FALSE(name.has_value()) << c.entry;
    }
    EXPECT_EQ(book::drawingFolderPath(QStringLiteral("/p"), QStringLiteral("fish.gif")),
              QStringLiteral("/p/dibujos/fish/"));
    EXPECT_THROW(book::drawingFolderPath(QStringLiteral("/p"), QStringLiteral("ab")),
                 PlatformError);
}

// Counting stops at the first missing number: "a" has 1, 2 and 4, so 2. "b" has no page 1, so 0.
// In "c" the extension's case does not matter. Empty and missing folders give 0.
TEST(BookFiles, PagesCountOnlyInTheUnbrokenRunFromOne) {
    FixtureBook book;
    for (const char* name :
         {"a/1.gif", "a/2.gif", "a/4.gif", "b/2.gif", "c/1.GIF", "c/2.Gif", "d/1.gif"})
        book.writeText(QLatin1String(name), "x");
    for (int page = 2; page <= 12; ++page)
        book.writeText(QStringLiteral("d/%1.gif").arg(page), "x");
    book.makeFolder(QStringLiteral("e"));
    const struct {
        const char* folder;
        int pages;
    } cases[] = {{"a/", 2}, {"b/", 0}, {"c/", 2}, {"d/", 12}, {"e/", 0}, {"missing/", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(book::countPages(book.file(QLatin1String(c.folder))), c.pages) << c.folder;
}

// The run comes from the gif pages (1 and 2; 4 lies past the gap), so "a/3.bmp" survives even
// though it exists.
TEST(BookFiles, ErasingRemovesColouredPagesOfTheRunOnly) {
    FixtureBook book;
    for (const char* name :
         {"a/1.gif", "a/2.gif", "a/4.gif", "a/1.bmp", "a/2.bmp", "a/4.bmp", "a/2.BMP", "a/3.bmp"})
        book.writeText(QLatin1String(name), "x");
    EXPECT_EQ(book::eraseColouredPagesOfDrawing(book.path(), book.file(QStringLiteral("a/"))), 3);
    for (const char* gone : {"a/1.bmp", "a/2.bmp"})
        EXPECT_FALSE(QFile::exists(book.file(QLatin1String(gone)))) << gone;
    // Beyond the first missing page, and under another letter case, pages stay.
    for (const char* kept : {"a/3.bmp", "a/4.bmp", "a/2.BMP", "a/1.gif"})
        EXPECT_TRUE(QFile::exists(book.file(QLatin1String(kept)))) << kept;
}

// Unlike page counting, the coloured page must end in ".bmp" exactly as written, so "1.BMP" does
// not count.
TEST(BookFiles, ColouredPageIsRecognisedUnderExactlyItsName) {
    FixtureBook book;
    book.writeText(QStringLiteral("a/1.BMP"), "x");
    book.writeText(QStringLiteral("a/2.bmp"), "x");
    EXPECT_FALSE(book::hasColouredPage(book.file(QStringLiteral("a/")), 1));
    EXPECT_TRUE(book::hasColouredPage(book.file(QStringLiteral("a/")), 2));
    EXPECT_FALSE(book::hasColouredPage(book.file(QStringLiteral("a/")), 3));
}

// Only the exact two letters keep pages. Surrounding spaces, longer words, a single "N" or an
// empty line all erase.
TEST(EraseSwitch, OnlyAFirstLineOfNoInAnyCaseKeepsColouredPages) {
    const struct {
        const char* firstLine;
        bool erases;
    } cases[] = {{"", true},    {"NO", false}, {"no", false},  {"No", false}, {"nO", false},
                 {" NO", true}, {"NO ", true}, {"NONE", true}, {"N", true},   {"SI", true}};
    for (const auto& c : cases)
        EXPECT_EQ(book::erasesColouredPages(QString::fromUtf8(c.firstLine)), c.erases)
            << '"' << c.firstLine << '"';
}

// The switch is the first line without its "\r\n". A file named in capitals, or no file, reads as
// an empty string.
TEST(EraseSwitch, IsReadOnlyFromAFileNamedExactlyBorraTxt) {
    FixtureBook lower;
    lower.writeText(QStringLiteral("borra.txt"), "no\r\nanything");
    EXPECT_EQ(book::readEraseSwitch(lower.path()), QStringLiteral("no"));

    FixtureBook upper;
    upper.writeText(QStringLiteral("BORRA.TXT"), "NO\r\n");
    EXPECT_EQ(book::readEraseSwitch(upper.path()), QString());

    FixtureBook none;
    EXPECT_EQ(book::readEraseSwitch(none.path()), QString());
}

} // namespace
} // namespace binimus
