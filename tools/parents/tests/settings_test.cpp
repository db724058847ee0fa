#include "book_layout.h"
#include "book_settings.h"
#include "parents_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// The book's settings from a script, and through the window's tab.
namespace binimus::parents::test {
namespace {

using SettingsCommand = ParentsBook;

struct CommandResult {
    int exitCode = -1;
    QByteArray out, err;
};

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
        EXPECT_TRUE(result.err.contains(step.err)) << step.name << ": " << result.err.toStdString();
    }
    // Only the keys set are in the book's file: the rest keep the system's.
    const book::SettingsFile own = book::readSettingsFile(settingsFile);
    EXPECT_EQ(own.values,
              (book::SettingValues{{"sound", "on"}, {"size", "1.5"}, {"drawing", "click"}}));
}

TEST_F(SettingsCommand, NeedsABook) {
    const CommandResult result =
        runParents({"--book", dir.path() + "/nothing", "--set", "sound=off"}, "/nonexistent");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(QFile::exists(dir.path() + "/nothing/binimus.ini"));
}

} // namespace
} // namespace binimus::parents::test
