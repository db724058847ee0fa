#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The settings a parent or a classroom gives the child's book: "binimus.ini"
// in the book folder, a plain INI file with a [book] section, over the
// system's defaults in <XDG_CONFIG_DIRS, else /etc/xdg>/binimus/binimus.ini.
// The book's own file overrides the system's key by key. Nothing in either
// file ever stops the book: a missing file is the defaults, a damaged line or
// value is the default with one note.
namespace binimus::book {

// The keys of the [book] section, in the order they are shown and written.
inline constexpr const char* SettingKeys[] = {"sound", "size", "drawing", "stay"};

// The lowest and highest factor of the size setting: below the design's own
// size the window no longer fits its layout, above it no screen is big enough.
inline constexpr double SmallestSizeFactor = 1.0;
inline constexpr double LargestSizeFactor = 4.0;

// The book's size on the screen: filling the screen, the window's own design
// size, or a given factor of it.
struct BookSize {
    enum class Choice { Fill, Design, Factor };
    Choice choice = Choice::Fill;
    double factor = 1.0; // for Factor only
    // The factor to draw at, when the size fixes one (design is 1).
    std::optional<double> givenFactor() const;
    bool operator==(const BookSize&) const = default;
};

// The factor to draw the book at on a screen that it fills at fillingFactor:
// none for fill (the screen decides), 1 for design, a given factor never
// beyond what fills the screen (nor below 1), so the window always fits.
std::optional<double> displayFactorFor(const BookSize& size, double fillingFactor);

struct BookSettings {
    bool sound = true;         // the five cues are played
    BookSize size;             // how large the book is drawn
    bool drawByClicks = false; // pencil and line: click to start, click to end
    bool stay = false;         // the book holds the keyboard while open
    bool operator==(const BookSettings&) const = default;
};

// Values as written in a file, by key; only keys with a valid value, each in
// its canonical spelling ("on", "off", "fill", "1.5", ...).
using SettingValues = QMap<QString, QString>;

struct SettingsFile {
    SettingValues values;
    QStringList notes; // one per line or value that was set aside
};

// The canonical spelling of value for key, or nothing when key is unknown or
// the value is not one it takes. Letter case and spaces around do not matter;
// a factor outside the range is refused.
std::optional<QString> canonicalSettingValue(const QString& key, const QString& value);

// What key takes, for a person: "on, off", "fill, design or a factor from 1 to 4".
QString allowedSettingValues(const QString& key);

// The value of key in settings, in its canonical spelling.
QString settingValue(const BookSettings& settings, const QString& key);

// The settings file of a book folder, and the system's one (XDG_CONFIG_DIRS
// as Qt's system scope reads it, /etc/xdg when unset).
QString settingsFilePath(const QString& book);
QString systemSettingsFilePath();

// Reads a settings file without ever blocking: only a regular file is read
// (never a FIFO, a device or what a link at its name points to), at most
// 64 KiB of it. A missing file has no values and no notes. A factor outside
// the range is brought into it, with a note.
SettingsFile readSettingsFile(const QString& path);

// The settings in force: the defaults, then the system file's values, then
// the book's own file's values. Notes name the file they come from.
struct SettingsReading {
    BookSettings settings;
    QStringList notes;
};
SettingsReading readBookSettings(const QString& book,
                                 const QString& systemFile = systemSettingsFilePath());

// The defaults with values laid over them.
BookSettings applySettingValues(BookSettings settings, const SettingValues& values);

// Writes a book's own settings file with these values, commented: a new file
// renamed over the name, never through a link. Keys without a value are
// written as comments, so they keep the system's default. Throws
// PlatformError with the reason when it cannot.
void writeSettingsFile(const QString& path, const SettingValues& values);

} // namespace binimus::book
