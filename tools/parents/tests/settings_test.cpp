/*
 * Tests the book's settings from the parents' command line, run as its own process, and through
 * the settings tab of MainWindow. A binimus.ini in a chosen XDG config folder gives the computer's
 * defaults, and the book's own file must gain only the keys a parent sets. Each test reads the
 * book's file back with readSettingsFile to check exactly what was written. The command steps run
 * in order on one book, so each later step sees what earlier steps set.
 */
#include "book_layout.h"
#include "book_settings.h"
#include "main_window.h"
#include "parents_fixture.h"
#include "settings_page.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>

// The book's settings from a script, and through the window's tab.
namespace binimus::parents::test {
namespace {

using SettingsCommand = ParentsBook;

// exitCode stays -1 when the command does not finish in time.
struct CommandResult {
    int exitCode = -1;
    QByteArray out, err;
};

// A C locale with English language makes the messages match the English text the steps expect; the
// wait is at most 60 seconds.
CommandResult runParents(const QStringList& arguments, const QString& systemFolders) {
    QProcess command;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_DIRS", systemFolders);
    environment.insert("LANG", "C");
    environment.insert("LANGUAGE", "en");
    command.setProcessEnvironment(environment);
    command.start(BINIMUS_PARENTS, arguments);
    CommandResult result;
    if (!command.waitForFinished(60000))
        return result;
    result.exitCode = command.exitCode();
    result.out = command.readAllStandardOutput();
    result.err = command.readAllStandardError();
    return result;
}

// The system file gives stay=on and sound=off, while fill and drag come from the program itself.
// The steps show that "CLICK" is stored as "click", and that a command with any refused value sets
// nothing: "stay=off" beside "size=huge" leaves stay on.
TEST_F(SettingsCommand, SetsWhatIsAllowedRefusesTheRestAndGetsWhatIsInForce) {
    const QString system = dir.path() + "/system";
    ASSERT_TRUE(QDir().mkpath(system + "/binimus"));
    QFile systemFile(system + "/binimus/binimus.ini");
    ASSERT_TRUE(systemFile.open(QIODevice::WriteOnly));
    systemFile.write("[book]\nstay=on\nsound=off\n");
    systemFile.close();
    const QString settingsFile = book + book::layout::SettingsFile;

    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* out; // standard output, exactly
        const char* err; // in standard error
    } steps[] = {
        {"the system's defaults",
         {"--get"},
         0,
         "sound=off\nsize=fill\ndrawing=drag\nstay=on\n",
         ""},
        {"several at once", {"--set", "sound=on", "size=1.5", "--set", "drawing=CLICK"}, 0, "", ""},
        {"the book's own over the system's",
         {"--get"},
         0,
         "sound=on\nsize=1.5\ndrawing=click\nstay=on\n",
         ""},
        {"one key", {"--get", "size"}, 0, "1.5\n", ""},
        {"an unknown key",
         {"--set", "volume=3"},
         1,
         "",
         "\"volume\" is not a setting; the settings are sound, size, drawing, stay."},
        {"a value it does not take",
         {"--set", "stay=off", "size=huge"},
         1,
         "",
         "\"huge\" is not a value of size; it takes fill, design or a factor from 1 to 4."},
        {"a factor out of range", {"--set", "size=5"}, 1, "", "a factor from 1 to 4"},
        {"no value", {"--set", "sound"}, 1, "", "it takes on or off"},
        {"nothing set by a refused command", {"--get", "stay", "size"}, 0, "on\n1.5\n", ""},
        {"an unknown key asked for", {"--get", "colour"}, 1, "", "is not a setting"},
    };
    for (const auto& step : steps) {
        const CommandResult result =
            runParents(QStringList{"--book", book} + step.arguments, system + ":/nonexistent");
        EXPECT_EQ(result.exitCode, step.exitCode) << step.name << ": " << result.err.toStdString();
        EXPECT_EQ(result.out, QByteArray(step.out)) << step.name;
        // An empty expected err always matches, since every byte array contains the empty one.
        EXPECT_TRUE(result.err.contains(step.err)) << step.name << ": " << result.err.toStdString();
    }
    // Only the keys set are in the book's file: the rest keep the system's.
    const book::SettingsFile own = book::readSettingsFile(settingsFile);
    EXPECT_EQ(own.values,
              (book::SettingValues{{"sound", "on"}, {"size", "1.5"}, {"drawing", "click"}}));
}

// A missing book folder makes the command fail with 1 and leaves no settings file behind.
TEST_F(SettingsCommand, NeedsABook) {
    const CommandResult result =
        runParents({"--book", dir.path() + "/nothing", "--set", "sound=off"}, "/nonexistent");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(QFile::exists(dir.path() + "/nothing/binimus.ini"));
}

using SettingsTab = ParentsBook;

// The control is found by object name; a missing one records a failure and yields nullptr.
template <class Control> Control* control(QWidget* page, const char* name) {
    auto* found = page->findChild<Control*>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no control " << name;
    return found;
}

// The book is reported as never open, so the tab may write.
WindowQuestions closedBook() {
    WindowQuestions questions;
    questions.bookIsOpen = [](const QString&) { return false; };
    return questions;
}

// What the tab shows, as the settings' own spelling.
QString shown(QWidget* page, const QString& key) {
    if (key == "sound" || key == "stay")
        return control<QCheckBox>(page, qPrintable(key))->isChecked() ? "on" : "off";
    if (key == "drawing")
        return control<QCheckBox>(page, "clicks")->isChecked() ? "click" : "drag";
    // Size comes from whichever radio button is checked; otherwise it is the spin box's value, so
    // 2.25 shows as "2.25" and 3.0 as "3".
    if (control<QRadioButton>(page, "fill")->isChecked())
        return "fill";
    if (control<QRadioButton>(page, "design")->isChecked())
        return "design";
    return QString::number(control<QDoubleSpinBox>(page, "factorValue")->value());
}

// From the defaults, each step works one control, then the file must hold the expected value with
// no notes, and the tab must show it. The first switch to factor writes the spin box's 1.5.
// Setting 3 while fill is chosen keeps "fill", and choosing factor afterwards writes 3.
TEST_F(SettingsTab, EverySettingGoesThroughTheTabToTheFileAndBack) {
    const QString file = book + book::layout::SettingsFile;
    auto window = std::make_unique<MainWindow>(book, closedBook());
    QWidget* page = window->settingsPage();
    for (const char* key : book::SettingKeys)
        EXPECT_EQ(shown(page, key), book::settingValue({}, key)) << key;
    EXPECT_TRUE(control<QLabel>(page, "where")->text().contains(QDir::toNativeSeparators(book)));

    const struct {
        std::function<void()> act;
        const char* key;
        const char* value;
    } steps[] = {
        {[&] { control<QCheckBox>(page, "sound")->click(); }, "sound", "off"},
        {[&] { control<QCheckBox>(page, "clicks")->click(); }, "drawing", "click"},
        {[&] { control<QCheckBox>(page, "stay")->click(); }, "stay", "on"},
        {[&] { control<QRadioButton>(page, "design")->click(); }, "size", "design"},
        {[&] { control<QRadioButton>(page, "factor")->click(); }, "size", "1.5"},
        {[&] { control<QDoubleSpinBox>(page, "factorValue")->setValue(2.25); }, "size", "2.25"},
        {[&] { control<QRadioButton>(page, "fill")->click(); }, "size", "fill"},
        {[&] { control<QDoubleSpinBox>(page, "factorValue")->setValue(3); }, "size", "fill"},
        {[&] { control<QRadioButton>(page, "factor")->click(); }, "size", "3"},
        {[&] { control<QCheckBox>(page, "sound")->click(); }, "sound", "on"},
    };
    for (const auto& step : steps) {
        step.act();
        const book::SettingsFile written = book::readSettingsFile(file);
        EXPECT_EQ(written.values.value(step.key), QLatin1String(step.value))
            << step.key << "=" << step.value;
        EXPECT_TRUE(written.notes.isEmpty());
        EXPECT_EQ(shown(page, step.key), QLatin1String(step.value)) << step.key;
    }
    // A new window shows what the file holds, and so does the book's reader.
    window = std::make_unique<MainWindow>(book, closedBook());
    page = window->settingsPage();
    // A fresh window and the book's reader must both see what the steps left in the file.
    const book::BookSettings expected{true, {book::BookSize::Choice::Factor, 3}, true, true};
    EXPECT_EQ(book::readBookSettings(book).settings, expected);
    for (const char* key : book::SettingKeys)
        EXPECT_EQ(shown(page, key), book::settingValue(expected, key)) << key;
}

// XDG_CONFIG_DIRS is changed in this process because the window reads the system file from it.
// Clicking stay must write only stay=on, and sound must still show the system's off. The variable
// is then restored to what the test main set.
TEST_F(SettingsTab, ShowsTheComputersDefaultsAndWritesOnlyWhatTheParentChanges) {
    const QString system = dir.path() + "/system";
    ASSERT_TRUE(QDir().mkpath(system + "/binimus"));
    QFile systemFile(system + "/binimus/binimus.ini");
    ASSERT_TRUE(systemFile.open(QIODevice::WriteOnly));
    systemFile.write("[book]\nsound=off\nsize=design\n");
    systemFile.close();
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", system.toUtf8());
    {
        MainWindow window(book, closedBook());
        QWidget* page = window.settingsPage();
        EXPECT_EQ(shown(page, "sound"), "off");
        EXPECT_EQ(shown(page, "size"), "design");
        control<QCheckBox>(page, "stay")->click();
        EXPECT_EQ(book::readSettingsFile(book + book::layout::SettingsFile).values,
                  (book::SettingValues{{"stay", "on"}}));
        EXPECT_EQ(shown(page, "sound"), "off");
    }
    qputenv("XDG_CONFIG_DIRS", saved);
}

// The book's file sets drawing=click. With only read rights the tab shows it, and its controls are
// disabled.
TEST_F(SettingsTab, ABookThatCannotBeChangedShowsItsSettingsAndWritesNothing) {
    QFile ini(book + book::layout::SettingsFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[book]\ndrawing=click\n");
    ini.close();
    const auto before = snapshot(book);
    SettingsPage page(book);
    PageRights readOnly;
    readOnly.read = true;
    page.setRights(readOnly);
    EXPECT_EQ(shown(&page, "drawing"), "click");
    for (const char* name : {"sound", "clicks", "stay"})
        EXPECT_FALSE(control<QCheckBox>(&page, name)->isEnabled()) << name;
    EXPECT_FALSE(control<QRadioButton>(&page, "design")->isEnabled());
    // Even a change that reached the tab is not written.
    control<QCheckBox>(&page, "stay")->setChecked(true);
    EXPECT_EQ(snapshot(book), before);
}

} // namespace
} // namespace binimus::parents::test
