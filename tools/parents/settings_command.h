#pragma once

#include <QString>
#include <QStringList>

// The book's settings from a script: `--set KEY=VALUE…` and `--get [KEY…]`.
namespace binimus::parents {

// What a key takes, in the parent's language ("on, off").
QString allowedValuesText(const QString& key);

// Checks one KEY=VALUE: empty when it can be set, else why not with what is
// allowed. The canonical value goes to canonical.
QString checkAssignment(const QString& assignment, QString& key, QString& canonical);

// Sets every assignment in the book's own settings file, or none when one
// is refused. Messages go to standard error; returns the exit code.
int setSettingsCommand(const QString& book, const QStringList& assignments);

// Prints the settings in force (the system's defaults under the book's own),
// as KEY=VALUE lines, or only the value of each key asked for.
int getSettingsCommand(const QString& book, const QStringList& keys);

} // namespace binimus::parents
