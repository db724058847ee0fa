#pragma once

#include <QString>
#include <QStringList>

namespace binimus {

// Looks one file up by its full path: its name without the folder when a
// plain (not hidden) file exists under exactly that name, else an empty text.
QString lookUpFile(const QString& path);

// Deletes a file; throws PlatformError when it cannot.
void deleteFile(const QString& path);

// Copies a file to a path where none exists; throws PlatformError when it cannot.
void copyFile(const QString& source, const QString& target);

// The first line of a text file: the text before the first carriage return
// (a line feed alone does not end the line). Throws PlatformError when the
// file cannot be read.
QString readFirstLine(const QString& path);

// The order in which folder listings present their names: letters compare
// without regard to case, ties broken by the exact text, so the order is
// stable and the same everywhere.
bool fileNameLess(const QString& a, const QString& b);

// The plain files of a folder (no folders, no hidden files), sorted with
// fileNameLess. Throws PlatformError when the folder does not exist.
QStringList listFolderFiles(const QString& folder);

} // namespace binimus
