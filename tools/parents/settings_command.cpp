/*
 * Runs the windowless --set and --get commands on a book's settings, sends messages to standard
 * error and returns an exit code. Each assignment is split at its first "=", its key is
 * lower-cased and checked against the keys allowedValuesText knows, and its value is put in
 * canonical form by canonicalSettingValue. set rewrites only the book's own settings file and
 * writes nothing when any assignment is refused; get reads the settings in force and prints all
 * keys or only those asked for.
 */
#include "settings_command.h"

#include "book_location.h"
#include "book_settings.h"
#include "platform_error.h"

#include <QCoreApplication>
#include <cstdio>

namespace binimus::parents {

namespace {

QString keyList() {
    QStringList keys;
    for (const char* key : book::SettingKeys)
        keys << QLatin1String(key);
    return keys.join(QStringLiteral(", "));
}

void printError(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The book must be there to hold its settings.
bool bookIsThere(const QString& book) {
    const BookCheck check = checkBook(book);
    if (check.state == BookState::Missing || check.state == BookState::Damaged) {
        printError(check.message);
        return false;
    }
    return true;
}

} // namespace

// An empty result marks an unknown key; the commands use it as their key check.
QString allowedValuesText(const QString& key) {
    if (key == QLatin1String("sound") || key == QLatin1String("stay"))
        return QCoreApplication::translate("SettingsCommand", "on or off");
    if (key == QLatin1String("drawing"))
        return QCoreApplication::translate("SettingsCommand", "drag or click");
    if (key == QLatin1String("size"))
        return QCoreApplication::translate("SettingsCommand",
                                           "fill, design or a factor from %1 to %2")
            .arg(book::SmallestSizeFactor)
            .arg(book::LargestSizeFactor);
    return {};
}

QString checkAssignment(const QString& assignment, QString& key, QString& canonical) {
    const qsizetype equals = assignment.indexOf(QLatin1Char('='));
    // Without "=", left(-1) keeps the whole text as the key; " Sound =on" gives the key "sound".
    key = assignment.left(equals).trimmed().toLower();
    const QString value = equals < 0 ? QString() : assignment.mid(equals + 1);
    if (allowedValuesText(key).isEmpty())
        return QCoreApplication::translate("SettingsCommand",
                                           "\"%1\" is not a setting; the settings are %2.")
            .arg(key, keyList());
    const std::optional<QString> checked = book::canonicalSettingValue(key, value);
    // A known key with no "=" is refused even if an empty value would be accepted.
    if (equals < 0 || !checked)
        return QCoreApplication::translate("SettingsCommand",
                                           "\"%1\" is not a value of %2; it takes %3.")
            .arg(value.trimmed(), key, allowedValuesText(key));
    canonical = *checked;
    return {};
}

// Returns 1 when the book is missing or damaged, an assignment is refused, none is given, or
// writing fails; otherwise 0.
int setSettingsCommand(const QString& book, const QStringList& assignments) {
    if (!bookIsThere(book))
        return 1;
    const QString path = book::settingsFilePath(book);
    // Starts from the file's current values, so keys not named keep theirs.
    book::SettingValues values = book::readSettingsFile(path).values;
    bool refused = false;
    for (const QString& assignment : assignments) {
        QString key, canonical;
        const QString why = checkAssignment(assignment, key, canonical);
        if (!why.isEmpty()) {
            printError(why);
            refused = true;
            continue;
        }
        // A repeated key keeps the last value: "sound=on sound=off" sets off.
        values[key] = canonical;
    }
    // Every assignment is still checked first, so all refusals are reported, but nothing is
    // written.
    if (refused || assignments.isEmpty()) {
        if (assignments.isEmpty())
            printError(
                QCoreApplication::translate("SettingsCommand",
                                            "Nothing to set: give KEY=VALUE; the settings are %1.")
                    .arg(keyList()));
        return 1;
    }
    try {
        book::writeSettingsFile(path, values);
    } catch (const PlatformError& error) {
        printError(
            QCoreApplication::translate("SettingsCommand", "The settings cannot be written: %1")
                .arg(error.description()));
        return 1;
    }
    return 0;
}

int getSettingsCommand(const QString& book, const QStringList& keys) {
    if (!bookIsThere(book))
        return 1;
    for (const QString& key : keys) {
        // Each key is checked before anything is printed, so one bad key gives no partial output.
        if (allowedValuesText(key.toLower()).isEmpty()) {
            printError(QCoreApplication::translate("SettingsCommand",
                                                   "\"%1\" is not a setting; the settings are %2.")
                           .arg(key, keyList()));
            return 1;
        }
    }
    const book::SettingsReading reading = book::readBookSettings(book);
    // Notes go to standard error, which leaves standard output with values only.
    for (const QString& note : reading.notes)
        printError(note);
    if (keys.isEmpty()) {
        for (const char* key : book::SettingKeys)
            std::printf("%s=%s\n", key,
                        qPrintable(book::settingValue(reading.settings, QLatin1String(key))));
        return 0;
    }
    for (const QString& key : keys)
        std::printf("%s\n", qPrintable(book::settingValue(reading.settings, key.toLower())));
    return 0;
}

} // namespace binimus::parents
