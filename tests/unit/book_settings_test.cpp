/*
 * Tests how a book's settings are read, merged, written and turned into a display scale.
 * readBookSettings takes an optional system file and the book's own file and merges them key by
 * key, with the book's keys winning. A value it cannot take leaves the key as it was and adds one
 * note. canonicalSettingValue and allowedSettingValues describe what each key accepts.
 * writeSettingsFile produces a file that both readSettingsFile and QSettings read the same way.
 * displayFactorFor, bookSizeFactor and displayFactor turn the size choice into a factor that maps
 * whole logical pixels onto the screen.
 */
#include "book_layout.h"
#include "book_scale.h"
#include "book_settings.h"
#include "display_scale.h"
#include "fixture_book.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cmath>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace binimus {
namespace {

using book::BookSettings;
using book::BookSize;
using test::FixtureBook;

// A system path that cannot exist, so a test sees only what the book's own file says.
const QString NoSystemFile = QStringLiteral("/nonexistent/binimus/binimus.ini");

// Writes the given text as the book's settings file and then reads it back. By default no system
// file is merged in.
book::SettingsReading readWith(const FixtureBook& book, const QByteArray& ini,
                               const QString& system = NoSystemFile) {
    book.writeText(book::layout::SettingsFileName, ini);
    return book::readBookSettings(book.path(), system);
}

// Each row gives the file text, the settings expected and how many notes the reading makes. A
// refused value keeps the default and costs one note. A size factor outside 1 to 4 is clamped with
// a note, so 9 gives 4 and 0.2 gives 1. A comma works as the decimal point, so "2,25" gives 2.25.
// An unknown key such as volume is also noted.
TEST(BookSettings, EachKeyAtEachValueAndWhatIsSetAside) {
    const BookSettings defaults;
    const struct {
        const char* ini;
        BookSettings expected;
        int notes;
    } cases[] = {
        {"", defaults, 0},
        {"[book]\n", defaults, 0},
        {"[book]\nsound=off\n", {false, {}, false, false}, 0},
        {"[book]\nsound=on\n", defaults, 0},
        {"[book]\nsize=design\n", {true, {BookSize::Choice::Design, 1}, false, false}, 0},
        {"[book]\nsize=fill\n", defaults, 0},
        {"[book]\nsize=1.5\n", {true, {BookSize::Choice::Factor, 1.5}, false, false}, 0},
        {"[book]\nsize = 2,25 \n", {true, {BookSize::Choice::Factor, 2.25}, false, false}, 0},
        {"[book]\nsize=9\n", {true, {BookSize::Choice::Factor, 4}, false, false}, 1},
        {"[book]\nsize=0.2\n", {true, {BookSize::Choice::Factor, 1}, false, false}, 1},
        {"[book]\nsize=nan\n", defaults, 1},
        {"[book]\ndrawing=click\n", {true, {}, true, false}, 0},
        {"[book]\ndrawing=drag\n", defaults, 0},
        {"[book]\nstay=on\n", {true, {}, false, true}, 0},
        {"[book]\nstay=off\n", defaults, 0},
        // Letter case, quotes, comments and Windows line ends as people write them.
        {"; note\r\n[Book]\r\n# also a note\r\nSound = \"OFF\"\r\nstay=On ; for class\r\n",
         {false, {}, false, true},
         0},
        {"[book]\nsound=loud\nstay=on\n", {true, {}, false, true}, 1},
        {"[book]\nvolume=3\n", defaults, 1},
        // Keys outside [book] belong to someone else.
        {"sound=off\n[General]\nstay=on\n", defaults, 0},
        // Damaged bytes: the lines that still read are kept, the rest is one note.
        {"[book]\nsound=off\n\xff\xfe\x00\x01garbage\n\x80\x81\n", {false, {}, false, false}, 1},
        {"[book]\nsound=\xff\n", defaults, 1},
    };
    // A fresh book for each row, so no file is left behind from an earlier row.
    for (const auto& c : cases) {
        FixtureBook book;
        const book::SettingsReading reading = readWith(book, QByteArray(c.ini));
        EXPECT_EQ(reading.settings, c.expected) << c.ini;
        // The notes are joined into the failure message, so a wrong count shows which lines were
        // noted.
        EXPECT_EQ(reading.notes.size(), c.notes)
            << c.ini << " " << reading.notes.join('|').toStdString();
    }
}

TEST(BookSettings, AMissingFileIsTheDefaultsWithoutANote) {
    FixtureBook book;
    const book::SettingsReading reading = book::readBookSettings(book.path(), NoSystemFile);
    EXPECT_EQ(reading.settings, BookSettings{});
    EXPECT_TRUE(reading.notes.isEmpty());
}

// The name is first a link to a file that turns sound off. Sound stays on, so the target is not
// read, and one note is made. Then the name is tried as a FIFO and as a folder, and each of these
// also gives the defaults and one note.
TEST(BookSettings, ALinkOrAFifoAtTheNameIsNeverReadNorWaitedOn) {
    FixtureBook book;
    book.writeText(QStringLiteral("elsewhere.ini"), "[book]\nsound=off\n");
    const QString path = book::settingsFilePath(book.path());
    ASSERT_TRUE(QFile::link(book.file(QStringLiteral("elsewhere.ini")), path));
    book::SettingsReading reading = book::readBookSettings(book.path(), NoSystemFile);
    EXPECT_TRUE(reading.settings.sound);
    EXPECT_EQ(reading.notes.size(), 1);

    // The link is removed so that the FIFO can take its name.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // A FIFO with no writer: a blocking reader would hang here.
    reading = book::readBookSettings(book.path(), NoSystemFile);
    EXPECT_EQ(reading.settings, BookSettings{});
    EXPECT_EQ(reading.notes.size(), 1);

    ASSERT_TRUE(QFile::remove(path));
    book.makeFolder(book::layout::SettingsFileName);
    reading = book::readBookSettings(book.path(), NoSystemFile);
    EXPECT_EQ(reading.settings, BookSettings{});
    EXPECT_EQ(reading.notes.size(), 1);
}

// Traced key by key: sound is off, from the system file, because the book does not set it. Size is
// design, because the book's "bad" is refused and the system's value stays. Drawing is click, from
// the book. Stay is off, because the book overrides the system's on. The single note is for the
// bad size, and it names the book's path.
TEST(BookSettings, TheBooksFileOverridesTheSystemsKeyByKey) {
    FixtureBook system;
    system.writeText(QStringLiteral("binimus.ini"), "[book]\nsound=off\nstay=on\nsize=design\n");
    FixtureBook book;
    const book::SettingsReading reading =
        readWith(book, "[book]\nstay=off\ndrawing=click\nsize=bad\n",
                 system.file(QStringLiteral("binimus.ini")));
    const BookSettings expected{false, {BookSize::Choice::Design, 1}, true, false};
    EXPECT_EQ(reading.settings, expected);
    ASSERT_EQ(reading.notes.size(), 1);
    EXPECT_TRUE(reading.notes[0].contains(book.path())) << reading.notes[0].toStdString();
}

// Like QSettings' system scope, the lookup takes the first directory in XDG_CONFIG_DIRS that holds
// the file. Here that is the second one, because the first is empty. When the variable is empty it
// falls back to /etc/xdg. The variable is saved first and restored at the end, so later tests see
// the environment unchanged.
TEST(BookSettings, TheSystemFileIsFoundAsQtsSystemScopeFindsIt) {
    FixtureBook first, second;
    second.writeText(QStringLiteral("binimus/binimus.ini"), "[book]\nsound=off\n");
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", (first.path() + ':' + second.path()).toUtf8());
    EXPECT_EQ(book::systemSettingsFilePath(), second.file(QStringLiteral("binimus/binimus.ini")));
    qputenv("XDG_CONFIG_DIRS", "");
    EXPECT_EQ(book::systemSettingsFilePath(), QStringLiteral("/etc/xdg/binimus/binimus.ini"));
    qputenv("XDG_CONFIG_DIRS", saved);
}

// Only sound and size are given to the writer. Drawing and stay must then be absent for QSettings
// too, not written as values.
TEST(BookSettings, TheWrittenFileKeepsItsValuesAndQSettingsReadsItAlike) {
    FixtureBook book;
    const QString path = book::settingsFilePath(book.path());
    // A link at the name is replaced, never written through.
    book.writeText(QStringLiteral("target.ini"), "kept");
    ASSERT_TRUE(QFile::link(book.file(QStringLiteral("target.ini")), path));
    const book::SettingValues values{{QStringLiteral("sound"), QStringLiteral("off")},
                                     {QStringLiteral("size"), QStringLiteral("1.5")}};
    book::writeSettingsFile(path, values);
    // The file at the name is now a plain file, and the target of the link still holds its old
    // text.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    QFile target(book.file(QStringLiteral("target.ini")));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("kept"));

    // The values read back equal the values written, with no notes.
    const book::SettingsFile reread = book::readSettingsFile(path);
    EXPECT_EQ(reread.values, values);
    EXPECT_TRUE(reread.notes.isEmpty());
    // Commented keys take the defaults, in our reader and in Qt's.
    QSettings qt(path, QSettings::IniFormat);
    EXPECT_EQ(qt.value(QStringLiteral("book/sound")).toString(), QStringLiteral("off"));
    EXPECT_EQ(qt.value(QStringLiteral("book/size")).toString(), QStringLiteral("1.5"));
    EXPECT_FALSE(qt.contains(QStringLiteral("book/drawing")));
    EXPECT_FALSE(qt.contains(QStringLiteral("book/stay")));
}

// QSettings writes size as the number 2.5. It also writes another group whose value holds a comma.
// The reader must take the first and pass over the second without a note.
TEST(BookSettings, AFileQSettingsWroteIsRead) {
    FixtureBook book;
    const QString path = book::settingsFilePath(book.path());
    {
        QSettings qt(path, QSettings::IniFormat);
        qt.setValue(QStringLiteral("book/drawing"), QStringLiteral("click"));
        qt.setValue(QStringLiteral("book/size"), 2.5);
        qt.setValue(QStringLiteral("other/thing"), QStringLiteral("a, b"));
    }
    const book::SettingsReading reading = book::readBookSettings(book.path(), NoSystemFile);
    EXPECT_EQ(reading.settings, (BookSettings{true, {BookSize::Choice::Factor, 2.5}, true, false}));
    EXPECT_TRUE(reading.notes.isEmpty()) << reading.notes.join('|').toStdString();
}

TEST(BookSettings, CanonicalValuesAndWhatEachKeyAllows) {
    const struct {
        const char* key;
        const char* value;
        const char* canonical; // nullptr: refused
    } cases[] = {
        {"sound", "OFF", "off"},       {"sound", "no", nullptr},     {"stay", " on ", "on"},
        {"drawing", "Click", "click"}, {"drawing", "hold", nullptr}, {"size", "FILL", "fill"},
        {"size", "1.50", "1.5"},       {"size", "4", "4"},           {"size", "4.5", nullptr},
        {"size", "0.9", nullptr},      {"size", "big", nullptr},     {"volume", "on", nullptr}};
    for (const auto& c : cases) {
        const auto canonical =
            book::canonicalSettingValue(QLatin1String(c.key), QLatin1String(c.value));
        if (c.canonical)
            EXPECT_EQ(canonical, QLatin1String(c.canonical)) << c.key << "=" << c.value;
        else
            EXPECT_FALSE(canonical.has_value()) << c.key << "=" << c.value;
    }
    EXPECT_EQ(book::allowedSettingValues(QStringLiteral("size")),
              QStringLiteral("fill, design or a factor from 1 to 4"));
    // Each key's default, as settingValue writes it, is already in canonical form.
    for (const char* key : book::SettingKeys)
        EXPECT_EQ(book::canonicalSettingValue(
                      QLatin1String(key), book::settingValue(BookSettings{}, QLatin1String(key))),
                  book::settingValue(BookSettings{}, QLatin1String(key)));
}

// Fill gives no factor, so the display chooses. Design always gives 1. A factor is capped at the
// screen's filling factor, so 2.5 on 1.8 gives 1.8. It never goes below 1, so 2.5 on 0.5 gives 1.
TEST(BookSettings, TheSizeGivesAFactorThatFitsTheScreen) {
    using Choice = BookSize::Choice;
    const struct {
        BookSize size;
        double filling;
        std::optional<double> factor;
    } cases[] = {
        {{Choice::Fill, 1}, 1.8, std::nullopt}, {{Choice::Design, 1}, 1.8, 1.0},
        {{Choice::Design, 1}, 1.0, 1.0},        {{Choice::Factor, 1.5}, 1.8, 1.5},
        {{Choice::Factor, 2.5}, 1.8, 1.8},      {{Choice::Factor, 2.5}, 0.5, 1.0},
        {{Choice::Factor, 4}, 3.6, 3.6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(book::displayFactorFor(c.size, c.filling), c.factor)
            << c.size.factor << " on " << c.filling;
}

// Checks that a factor maps whole logical pixels back onto exactly the screen's pixels. For 1920 x
// 1080 at 1.5 this gives 1280 x 720. At 1.5, 1600 is 1066.67 logical pixels, so the logical width
// is 1067. The factor must then move off 1.5, because 1067 x 1.5 is 1600.5, which rounds to 1601.
TEST(BookSettings, TheSizesFactorCoversTheScreenWithWholeLogicalPixels) {
    using Choice = BookSize::Choice;
    const struct {
        BookSize size;
        QSize screen;
        std::optional<double> factor; // nullopt: filling; 0: any that covers
        QSize logical;
    } cases[] = {
        {{Choice::Fill, 1}, {1920, 1080}, std::nullopt, {}},
        {{Choice::Design, 1}, {1920, 1080}, 1.0, {1920, 1080}},
        {{Choice::Factor, 1.5}, {1920, 1080}, 1.5, {1280, 720}},
        {{Choice::Factor, 1.5}, {1600, 1200}, 0, {1067, 800}},
        {{Choice::Factor, 3}, {1600, 1200}, 2.0, {800, 600}},
        {{Choice::Factor, 1.2}, {1366, 768}, 0, {1138, 640}},
        {{Choice::Factor, 1.5}, {1366, 768}, 0, {1067, 600}},
    };
    for (const auto& c : cases) {
        // As the book's start hands it to the display scale.
        const std::optional<double> given = bookSizeFactor(c.size, c.screen);
        if (!c.factor) {
            EXPECT_FALSE(given.has_value());
            continue;
        }
        ASSERT_TRUE(given.has_value());
        const double factor = displayFactor(c.screen, given);
        // A zero in the expected factor skips the exact check. Only the round trip below is
        // tested.
        if (*c.factor > 0) {
            EXPECT_DOUBLE_EQ(factor, *c.factor);
        }
        const QSize logical(static_cast<int>(std::round(c.screen.width() / factor)),
                            static_cast<int>(std::round(c.screen.height() / factor)));
        EXPECT_EQ(logical, c.logical) << c.size.factor;
        // std::round sends halves away from zero, so the factor must bring both edges back to the
        // exact screen size.
        EXPECT_EQ(std::round(logical.width() * factor), c.screen.width()) << c.size.factor;
        EXPECT_EQ(std::round(logical.height() * factor), c.screen.height()) << c.size.factor;
    }
}

} // namespace
} // namespace binimus
