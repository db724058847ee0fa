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

// The first line of a text file: the text before the first carriage return or
// line feed, so "NO\r\n", "NO\r" and "NO\n" all read "NO". Only the first
// 64 KiB (FirstLineLimit bytes) are read: a longer line is cut there. Throws
// PlatformError when the file cannot be read.
inline constexpr qsizetype FirstLineLimit = 64 * 1024;
QString readFirstLine(const QString& path);

// The path of a content file or folder below base (the program folder, or a
// folder found under it), found as a book made on a system whose names ignore
// letter case expects: each name of relative ("/dibujos/casa/1.gif") matches
// a folder or file of any letter case; the exactly spelt name wins when both
// exist. base itself is taken as it is. Where nothing matches, the rest of
// the path is kept as written, so a missing file still reads as missing.
// Callers that must compare a name exactly ("borra.txt", "n.bmp") do so on
// the name they find.
QString resolveContentPath(const QString& base, const QString& relative);

// The order in which folder listings present their names: letters compare
// without regard to case, ties broken by the exact text, so the order is
// stable and the same everywhere.
bool fileNameLess(const QString& a, const QString& b);

// The plain files of a folder (no folders, no hidden files), sorted with
// fileNameLess. Throws PlatformError when the folder does not exist.
QStringList listFolderFiles(const QString& folder);

} // namespace binimus
