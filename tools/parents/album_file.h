#pragma once

#include <QByteArray>
#include <QString>

// Where the album's PDF may go: a parent names any path, and the album must
// never destroy what is there unless it is a plain file meant for it.
namespace binimus::parents {

// Writes pdf (the whole album, already made) as the file at path: a new
// file, or an existing regular file written in place, which keeps its mode,
// owner and links. Refused with the reason (PlatformError) when path is a
// link, a folder, a pipe, a device or a socket, or when it lies inside the
// book (every link on the way followed), so that no page of the book is
// replaced.
void writeAlbumFile(const QString& path, const QByteArray& pdf, const QString& book);

// Writes pdf to an already open descriptor (standard output), whatever it
// is: the caller chose it. Throws PlatformError when it cannot.
void writeAlbumTo(int fd, const QByteArray& pdf);

} // namespace binimus::parents
