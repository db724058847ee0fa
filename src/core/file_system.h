#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QFile;

namespace binimus {

// Looks one file up by its full path: its name without the folder when a
// plain (not hidden) file exists under exactly that name, else an empty text.
QString lookUpFile(const QString& path);

// Deletes a regular file, never what a link at its name points to and
// never anything but a regular file; throws PlatformError when it cannot.
void deleteFile(const QString& path);

// Opens a file for reading only when it is a regular file (following links),
// without ever blocking on a FIFO or a device at its name. Throws
// PlatformError ("File not found") otherwise. The program's own compiled-in
// pictures (":/...") open too.
std::unique_ptr<QFile> openRegularFile(const QString& path);

// The reason of a failed system call (an errno value), in words a person
// understands: "the disk is full", "permission denied", ...
QString systemReason(int error);

// Writes bytes as the file at path: into a new file beside it, created with
// the usual modes (0666 less the umask), then renamed over the name. A link at
// the name is replaced, never written through; a failed write never leaves a
// truncated file nor destroys the one that was there. Throws PlatformError
// with the reason ("the disk is full", ...) when it cannot.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// A path that every file call can use for the folder whose path is the raw
// bytes folder: its name when Qt can spell it (valid UTF-8), else a path
// through a handle kept open on it ("/proc/self/fd/N"), since Qt cannot name
// a folder unzipped from a Windows archive as ".../ni\xf1os". Empty when the
// folder cannot be opened.
QString usableFolderPath(const QByteArray& folder);

// The folder that holds the running program, as the file system names it
// (raw bytes, empty when it cannot be told), and as usableFolderPath gives it.
QByteArray programFolderBytes();
QString programFolderPath();

// Whether path (an existing file or folder) lies inside root once every link
// on the way is followed: its real path is root's real path or below it.
bool liesInside(const QString& path, const QString& root);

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
// fileNameLess. Throws PlatformError when the folder does not exist. A name
// that is not valid UTF-8 is listed with replacement characters: open it
// through folderEntryPath.
QStringList listFolderFiles(const QString& folder);

// The path of the file that listFolderFiles names `name` in folder: folder
// and name joined, or for a name that is not valid UTF-8 a path through a
// handle kept open on the file.
QString folderEntryPath(const QString& folder, const QString& name);

} // namespace binimus
