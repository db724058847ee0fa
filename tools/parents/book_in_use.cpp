/*
 * Tells whether the book program is open on a book, and takes the locks a change needs. Two signs
 * count: the book's closed-lock from holdBookClosed, or a process under procRoot whose executable
 * is the book folder's binimus. holdBookForChange keeps the closed-lock in the returned
 * ChangeLocks, and takes the imports lock only after the book is known to be closed.
 */
#include "book_in_use.h"

#include "platform_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace binimus::parents {

namespace {

// A process's executable as its link names it; an executable replaced
// since (the launcher refreshes it) is named with " (deleted)".
QString executableOf(const QString& processFolder) {
    QString target = QFileInfo(processFolder + QStringLiteral("/exe")).symLinkTarget();
    const QString deleted = QStringLiteral(" (deleted)");
    // The target of a replaced executable ends with " (deleted)"; cutting it off still matches the
    // book, e.g. "/b/binimus (deleted)" becomes "/b/binimus".
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

bool programRunsFrom(const QString& book, const QString& procRoot) {
    // The path is canonical, so it compares equal to the resolved target of the exe link; it is
    // empty when the book folder does not exist, and then nothing can run from it.
    const QString folder = QFileInfo(book).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    const QString program = folder + QStringLiteral("/binimus");
    const QStringList processes = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& process : processes) {
        // Only entries that read as numbers are process folders; any other entry under procRoot is
        // skipped.
        bool number = false;
        process.toInt(&number);
        if (number && executableOf(procRoot + QLatin1Char('/') + process) == program)
            return true;
    }
    return false;
}

PlatformError bookOpen() {
    return PlatformError(QCoreApplication::translate(
        "BookInUse", "Binimus is open on this book now; close it and try again."));
}

} // namespace

bool bookIsRunning(const QString& book, const QString& procRoot) {
    return book::holdBookClosed(book).busy() || programRunsFrom(book, procRoot);
}

ChangeLocks holdBookForChange(const QString& book, bool changesDrawings, const QString& procRoot) {
    // The lock is taken before the checks, so the book cannot start between the check and the
    // change.
    ChangeLocks locks{book::holdBookClosed(book), {}};
    if (locks.closed.busy() || programRunsFrom(book, procRoot))
        throw bookOpen();
    // Clearing coloured pages passes false, so it does not wait for an import.
    if (changesDrawings) {
        locks.imports = book::holdImports(book);
        if (locks.imports.busy())
            throw PlatformError(QCoreApplication::translate(
                "BookInUse",
                "A drawing is being added to this book right now; try again when it is done."));
    }
    return locks;
}

} // namespace binimus::parents
