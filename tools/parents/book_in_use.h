#pragma once

#include "book_locks.h"

#include <QString>

namespace binimus::parents {

// Whether the book program is open on this book: it holds the book's lock
// (see book_locks.h), or, for a book of an older Binimus that holds none, a
// process runs whose executable is the "binimus" of the book folder (the
// book reads its pages from its executable's folder). procRoot is "/proc"
// but in tests.
bool bookIsRunning(const QString& book, const QString& procRoot = QStringLiteral("/proc"));

// For clearing, removing, hiding and showing, at the moment they act: the
// book closed now and kept closed (a book that starts waits) while the
// lock lives; with changesDrawings, no import running either. Throws
// PlatformError saying why not.
struct ChangeLocks {
    book::FolderLock closed;
    book::FolderLock imports;
};
ChangeLocks holdBookForChange(const QString& book, bool changesDrawings,
                              const QString& procRoot = QStringLiteral("/proc"));

} // namespace binimus::parents
