/*
 * Reads and writes a book's INI settings. readBookSettings reads the system file, then the book's
 * own file, through readSettingsFile, which keeps each valid [book] line as a canonical value and
 * gives one note for everything it sets aside. applySettingValues then lays both maps over the
 * BookSettings defaults, the own file last, so it wins key by key. writeSettingsFile goes the
 * other way, writing canonical values under a comment per key. The spellings that readSettingsFile
 * stores and settingValue returns are the exact texts that applySettingValues compares against.
 */
#include "book_settings.h"

#include "book_layout.h"
#include "file_system.h"
#include "platform_error.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace binimus::book {

namespace {

// The canonical spellings, all lower case. applySettingValues compares exactly, so a value must
// pass through canonicalSettingValue or readSettingsFile before it is applied.
const QString On = QStringLiteral("on");
const QString Off = QStringLiteral("off");
const QString Fill = QStringLiteral("fill");
const QString Design = QStringLiteral("design");
const QString Drag = QStringLiteral("drag");
const QString Click = QStringLiteral("click");

// No settings file needs more; a larger one is read up to here.
constexpr qsizetype SettingsReadLimit = 64 * 1024;

bool isKey(const QString& key) {
    for (const char* known : SettingKeys)
        if (key == QLatin1String(known))
            return true;
    return false;
}

QString keyList() {
    QStringList keys;
    for (const char* key : SettingKeys)
        keys << QLatin1String(key);
    return keys.join(QStringLiteral(", "));
}

// Four significant digits, so 1.5 gives "1.5", 1.23456 gives "1.235" and 4.0 gives "4".
QString factorText(double factor) {
    return QString::number(factor, 'g', 4);
}

// A number as a person writes it: "1.5", and "1,5" in a decimal-comma locale.
std::optional<double> parseFactor(QString text) {
    // "1,5" becomes "1.5" and parses as 1.5. A NaN or infinite result is refused, so the range
    // check and std::clamp only ever see finite numbers.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double factor = text.toDouble(&ok);
    if (!ok || !std::isfinite(factor))
        return std::nullopt;
    return factor;
}

bool inFactorRange(double factor) {
    return factor >= SmallestSizeFactor && factor <= LargestSizeFactor;
}

// A value as written: spaces around and double quotes (QSettings quotes
// some values) taken off, a trailing ";" comment too.
QString bareValue(QString value) {
    // A ";" is cut only when the value does not begin with a quote, so the quoted value "a;b"
    // keeps its semicolon. For example, " on ; loud" gives "on", and ' "1.5" ' gives "1.5".
    const qsizetype comment = value.indexOf(QLatin1Char(';'));
    if (comment >= 0 && !value.trimmed().startsWith(QLatin1Char('"')))
        value.truncate(comment);
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2).trimmed();
    return value;
}

} // namespace

std::optional<double> BookSize::givenFactor() const {
    switch (choice) {
    case Choice::Fill:
        return std::nullopt;
    case Choice::Design:
        return 1.0;
    case Choice::Factor:
        return factor;
    }
    // Only reached for a Choice value outside the three named ones.
    return std::nullopt;
}

std::optional<double> displayFactorFor(const BookSize& size, double fillingFactor) {
    const std::optional<double> given = size.givenFactor();
    if (!given)
        return std::nullopt;
    // The upper bound is at least 1, so std::clamp always gets low <= high. For example, factor 3
    // on a screen filled at 2 gives 2; a filling factor of 0.8 gives 1; fill gives nothing.
    return std::clamp(*given, 1.0, std::max(1.0, fillingFactor));
}

std::optional<QString> canonicalSettingValue(const QString& key, const QString& value) {
    // Because the value is lowered after bareValue, "ON" and ' "Off" ' both give "on" and "off". A
    // size of " 1,50 " gives "1.5". A factor outside 1 to 4 gives nothing here; readSettingsFile
    // clamps it separately.
    const QString v = bareValue(value).toLower();
    if (key == QLatin1String("sound") || key == QLatin1String("stay")) {
        if (v == On || v == Off)
            return v;
    } else if (key == QLatin1String("drawing")) {
        if (v == Drag || v == Click)
            return v;
    } else if (key == QLatin1String("size")) {
        if (v == Fill || v == Design)
            return v;
        if (const std::optional<double> factor = parseFactor(v); factor && inFactorRange(*factor))
            return factorText(*factor);
    }
    return std::nullopt;
}

QString allowedSettingValues(const QString& key) {
    if (key == QLatin1String("sound") || key == QLatin1String("stay"))
        return QStringLiteral("on, off");
    if (key == QLatin1String("drawing"))
        return QStringLiteral("drag, click");
    if (key == QLatin1String("size"))
        return QStringLiteral("fill, design or a factor from %1 to %2")
            .arg(factorText(SmallestSizeFactor), factorText(LargestSizeFactor));
    // Any other key gets the list of the keys there are.
    return QStringLiteral("the settings are ") + keyList();
}

QString settingValue(const BookSettings& settings, const QString& key) {
    if (key == QLatin1String("sound"))
        return settings.sound ? On : Off;
    if (key == QLatin1String("stay"))
        return settings.stay ? On : Off;
    if (key == QLatin1String("drawing"))
        return settings.drawByClicks ? Click : Drag;
    if (key == QLatin1String("size")) {
        switch (settings.size.choice) {
        case BookSize::Choice::Fill:
            return Fill;
        case BookSize::Choice::Design:
            return Design;
        case BookSize::Choice::Factor:
            return factorText(settings.size.factor);
        }
    }
    // An unknown key gives an empty string.
    return {};
}

BookSettings applySettingValues(BookSettings settings, const SettingValues& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString& key = it.key();
        const QString& value = it.value();
        if (key == QLatin1String("sound")) {
            // Values are taken as already canonical: anything but "on" turns the setting off, so
            // "yes" means off.
            settings.sound = value == On;
        } else if (key == QLatin1String("stay")) {
            settings.stay = value == On;
        } else if (key == QLatin1String("drawing")) {
            settings.drawByClicks = value == Click;
        } else if (key == QLatin1String("size")) {
            if (value == Fill)
                settings.size = {BookSize::Choice::Fill, 1.0};
            else if (value == Design)
                settings.size = {BookSize::Choice::Design, 1.0};
            else if (const std::optional<double> factor = parseFactor(value))
                settings.size = {BookSize::Choice::Factor, *factor};
        }
    }
    return settings;
}

QString settingsFilePath(const QString& book) {
    return book + layout::SettingsFile;
}

// As Qt's system scope: each folder of XDG_CONFIG_DIRS in turn, the first
// that holds the file; /etc/xdg when the variable is unset or empty.
QString systemSettingsFilePath() {
    // Empty parts are skipped, so an unset variable, "" or "::" all fall back to /etc/xdg.
    QStringList folders =
        qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (folders.isEmpty())
        folders << QStringLiteral("/etc/xdg");
    for (const QString& folder : folders) {
        const QFileInfo file(folder + layout::SystemSettingsFile);
        // A dangling link also counts as present. The search stops there, and readSettingsFile
        // then notes it as a link instead of reading a later folder.
        if (file.exists() || file.isSymLink())
            return file.filePath();
    }
    // When no folder holds the file, the name in the first folder is returned, and
    // readSettingsFile reads it as missing: no values, no notes.
    return folders.first() + layout::SystemSettingsFile;
}

SettingsFile readSettingsFile(const QString& path) {
    SettingsFile result;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return result;
    // A link is refused even when it points to a regular file.
    if (info.isSymLink()) {
        result.notes << QStringLiteral("%1: a link, not a file; it is not read").arg(path);
        return result;
    }
    QByteArray bytes;
    try {
        // A failure to open or to read lands in the one catch with the same note. Bytes past 64
        // KiB are ignored, so a line cut at the limit is read shortened.
        const std::unique_ptr<QFile> file = openRegularFile(path);
        bytes = file->read(SettingsReadLimit);
        if (file->error() != QFileDevice::NoError)
            throw PlatformError(file->errorString());
    } catch (const PlatformError&) {
        result.notes << QStringLiteral("%1: not a file that can be read; it is not read").arg(path);
        return result;
    }

    const QString text = QString::fromUtf8(bytes);
    // Split on "\n" only; the "\r" of a CRLF line is taken off by trimmed below.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QString section;
    int strayLines = 0;
    int firstStrayLine = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const int number = static_cast<int>(i) + 1;
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        // The section name is lowered, so "[Book]" and "[ BOOK ]" both open the book section.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // No "=", or "=" in the first place, makes a stray line in any section. Only their count
        // and the first line number are reported, in a single note after the loop.
        if (equals <= 0) {
            if (strayLines++ == 0)
                firstStrayLine = number;
            continue;
        }
        // Other sections belong to someone else (QSettings writes [General]).
        if (section != QLatin1String("book"))
            continue;
        // The key is lowered, so "Sound=on" is read as sound. The value is kept raw here and
        // cleaned by canonicalSettingValue.
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1);
        if (!isKey(key)) {
            result.notes << QStringLiteral("%1: line %2: \"%3\" is not a setting (%4); it is "
                                           "set aside")
                                .arg(path)
                                .arg(number)
                                .arg(key, keyList());
            continue;
        }
        if (const std::optional<QString> canonical = canonicalSettingValue(key, value)) {
            // A key repeated later in the file replaces the earlier value.
            result.values[key] = *canonical;
            continue;
        }
        const std::optional<double> factor =
            key == QLatin1String("size") ? parseFactor(bareValue(value)) : std::nullopt;
        if (factor) {
            // An out-of-range factor is clamped with a note: size=6 is kept as "4", and size=0,5
            // as "1".
            const double kept = std::clamp(*factor, SmallestSizeFactor, LargestSizeFactor);
            result.values[key] = factorText(kept);
            result.notes << QStringLiteral("%1: line %2: the size factor %3 is taken as %4 (from "
                                           "%5 to %6)")
                                .arg(path)
                                .arg(number)
                                .arg(bareValue(value), factorText(kept),
                                     factorText(SmallestSizeFactor), factorText(LargestSizeFactor));
            continue;
        }
        // The key gets no value, so the system file's value or the default applies.
        result.notes << QStringLiteral("%1: line %2: \"%3\" is not a value of %4 (%5); the "
                                       "setting is left as it was")
                            .arg(path)
                            .arg(number)
                            .arg(bareValue(value), key, allowedSettingValues(key));
    }
    if (strayLines > 0)
        result.notes << QStringLiteral("%1: %2 line(s) are not settings, the first is line %3; "
                                       "they are set aside")
                            .arg(path)
                            .arg(strayLines)
                            .arg(firstStrayLine);
    return result;
}

SettingsReading readBookSettings(const QString& book, const QString& systemFile) {
    SettingsReading reading;
    const SettingsFile system = readSettingsFile(systemFile);
    const SettingsFile own = readSettingsFile(settingsFilePath(book));
    // The system values come first, then the book's own, so on a shared key the book's file wins.
    // The notes follow the same order.
    reading.settings = applySettingValues(applySettingValues({}, system.values), own.values);
    reading.notes = system.notes + own.notes;
    return reading;
}

void writeSettingsFile(const QString& path, const SettingValues& values) {
    struct Setting {
        const char* key;
        const char* comment;
        const char* fallback;
    };
    // Written in this fixed order, the same as SettingKeys. Keys in values outside these four are
    // not written, and the values given are written unchecked.
    static constexpr Setting settings[] = {
        {"sound", "; sound: on or off. Off: the book plays no sound at all.\n", "on"},
        {"size",
         "; size: fill (the book is drawn as large as the screen allows), design\n"
         "; (drawn at its own size, not enlarged) or a factor from 1 to 4, such as 1.5.\n",
         "fill"},
        {"drawing",
         "; drawing: drag (the pencil and the line draw while the button is held)\n"
         "; or click (one click starts the stroke or the line, the next ends it).\n",
         "drag"},
        {"stay",
         "; stay: on or off. On: the book holds the keyboard while it is open, so\n"
         "; Alt+Tab, Alt+F4 or the Super key cannot leave it; the door still does.\n",
         "off"},
    };
    // The [book] header is what makes readSettingsFile take the lines below it.
    QByteArray text = "; Binimus: the settings of this book, read at each start of the book.\n"
                      "; Binimus for parents writes this file. A line starting with \";\" is a\n"
                      "; comment: a setting written as a comment takes the computer's default\n"
                      "; (/etc/xdg/binimus/binimus.ini), else the value shown.\n"
                      "\n[book]\n";
    for (const Setting& setting : settings) {
        const QString key = QLatin1String(setting.key);
        text += "\n";
        text += setting.comment;
        if (values.contains(key))
            text += key.toUtf8() + '=' + values.value(key).toUtf8() + '\n';
        else
            text += ';' + key.toUtf8() + '=' + setting.fallback + '\n';
    }
    // The whole text is handed to writeFileAtomically in one piece.
    writeFileAtomically(path, text);
}

} // namespace binimus::book
