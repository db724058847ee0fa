/*
 * Picks the folder the window works on and judges it without writing to it. A folder holds a book
 * when both its logos and drawings folders, as resolveContentPath finds them, are folders.
 * checkBook tests three things in turn: that the folder is there, that it has both parts, and that
 * the folder and both parts can be written. It returns the first state that fails, with the
 * message for the parent.
 */
#include "book_location.h"

#include "book_layout.h"
#include "file_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

namespace binimus::parents {

namespace {

bool isFolder(const QString& path) {
    return QFileInfo(path).isDir();
}

bool holdsBook(const QString& folder) {
    return isFolder(resolveContentPath(folder, book::layout::LogosFolder)) &&
           isFolder(resolveContentPath(folder, book::layout::DrawingsFolder));
}

// Tests write permission on the path as it is now; a path that does not exist also counts as not
// writable.
bool writable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

} // namespace

QString userBookFolder() {
    // An unset or empty XDG_DATA_HOME falls back to ~/.local/share, e.g. a home of /home/a gives
    // /home/a/.local/share/binimus.
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/binimus");
}

QString chooseBook(const QString& requested, const QString& programFolder) {
    // A folder asked for is returned unchecked; checkBook judges it afterwards.
    if (!requested.isEmpty())
        return requested;
    // A program folder that lacks either part is passed over for the user's copy.
    if (!programFolder.isEmpty() && holdsBook(programFolder))
        return programFolder;
    return userBookFolder();
}

BookCheck checkBook(const QString& folder) {
    if (!isFolder(folder))
        return {BookState::Missing,
                QCoreApplication::translate(
                    "BookLocation",
                    "There is no book at %1. Start Binimus once, or choose the book's folder.")
                    .arg(QDir::toNativeSeparators(folder))};
    if (!holdsBook(folder))
        return {BookState::Damaged,
                QCoreApplication::translate(
                    "BookLocation",
                    "The folder %1 is not a whole Binimus book: its \"logos\" or \"dibujos\" "
                    "folder is missing. Nothing was changed.")
                    .arg(QDir::toNativeSeparators(folder))};
    const QString logos = resolveContentPath(folder, book::layout::LogosFolder);
    const QString drawings = resolveContentPath(folder, book::layout::DrawingsFolder);
    // The book folder itself must be writable too, since hiding a drawing makes a new folder in
    // it.
    if (!writable(folder) || !writable(logos) || !writable(drawings))
        return {BookState::ReadOnly,
                QCoreApplication::translate(
                    "BookLocation",
                    "The book at %1 cannot be changed (it is read-only). Its pages can be "
                    "looked at and printed.")
                    .arg(QDir::toNativeSeparators(folder))};
    return {BookState::Ready, {}};
}

} // namespace binimus::parents
