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
// The same for the entry name of an open folder (AT_FDCWD: name is a path).
void deleteFileAt(int folder, const QByteArray& name);

// Every file that comes from a book or from a parent may be anything: a
// FIFO that would block the reader for ever, a device, a huge file, a link
// planted in a shared folder. All of them are read through the functions
// below, which open only regular files, never wait on the open, cap what they
// read and can refuse a link at the name.

// Whether a link at the file's own name is followed or refused.
enum class LinkAtName { Follow, Refuse };

// What readRegularFile read, or why it could not.
struct FileRead {
    enum class Failure { None, CannotOpen, NotRegular, TooLarge, CannotRead };
    QByteArray bytes;
    Failure failure = Failure::None;
    int error = 0;   // the errno of CannotOpen and CannotRead
    qint64 size = 0; // the file's size, for TooLarge
    explicit operator bool() const { return failure == Failure::None; }
};

// The bytes of the regular file name in the open folder (AT_FDCWD: name is a
// path), when it holds at most cap bytes; with head >= 0 only its first head
// bytes. A file that shrinks while it is read gives what was there.
FileRead readRegularFile(int folder, const QByteArray& name, qint64 cap,
                         LinkAtName links = LinkAtName::Follow, qint64 head = -1);

// readRegularFile by path, links followed; the program's own compiled-in
// pictures (":/...") read too.
FileRead readFile(const QString& path, qint64 cap);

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

// What a write does when its name is taken.
enum class NameTaken { Replace, Refuse };

// The one way a file is written: into a new file beside the name, synced to
// the disk, then renamed to the name in one step, so a reader (the child's
// book, a power cut) sees the old file or the new, never a part. With
// NameTaken::Refuse an entry already at the name (a file, a link, a folder)
// stays and the write fails with EEXIST. folder is an open folder or
// AT_FDCWD. Returns 0 or the errno.
int writeFileAt(int folder, const QByteArray& name, const QByteArray& bytes, NameTaken taken);

// Renames an entry, never over one that is there (EEXIST); where the disk
// cannot promise that in one call, the check and the rename are two steps.
// Returns 0 or the errno.
int renameNoReplace(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to);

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

// The rule itself, on real paths (no links, no "..", no trailing slash but
// the root folder's): real is realRoot or below it.
bool realPathLiesInside(const QByteArray& real, const QByteArray& realRoot);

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
