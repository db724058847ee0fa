#pragma once

#include <QString>

// Who may change a book's folders, and when.
//
// The child's book and the parents' tools (the importer, the parents'
// window) may run at once on one book. Two advisory locks on the book's own
// folders say who may do what. They are flock(2) locks: the system drops
// them when a process ends, however it ends, so a killed program never
// leaves a book locked, and they need no file of their own (a read-only
// book locks as well as any).
//
//   book folder      shared by every open book, from before it clears the
//                    coloured pages at its start until it ends; exclusive,
//                    without waiting, by clear, remove, hide and show at the
//                    moment they act. So these act only while no book is open,
//                    and a book that starts meanwhile waits the blink they
//                    take, then sees the book before or after, never half.
//   drawings folder  exclusive, without waiting, by an import while it runs,
//                    and by remove, hide and show: two imports into one book
//                    never interleave; the second is refused at once.
//
// The book itself takes no import lock and never waits on an import: an
// import only ever adds finished files under names the book does not show
// yet and makes them visible with its last rename (see the importer's
// staging); it never copies, exchanges or deletes anything of a drawing
// that the book may have saved.
namespace binimus::book {

class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();

    // Whether another process (or another lock of this one) holds the
    // folder so that this lock could not be taken.
    bool busy() const { return busy_; }

private:
    friend FolderLock lockFolder(int, bool, int);
    int fd_ = -1;
    bool busy_ = false;
};

// The lock on the folder open as folderFd (a lock of its own, however
// else the folder is open): shared or exclusive, waiting at most waitMs
// for a holder to let go. A folder that cannot be opened or a disk without
// locks gives a lock that is not busy and holds nothing: the book is then as
// unguarded as it always was, never stopped.
FolderLock lockFolder(int folderFd, bool exclusive, int waitMs);

// The book's own lock while it is open: shared, waiting a few seconds at
// most for a clear or remove that is acting.
FolderLock holdBookOpen(const QString& book);

// Clear, remove, hide, show: the book folder exclusive, taken now. Busy
// while a book is open on it.
FolderLock holdBookClosed(const QString& book);

// An import, and remove, hide and show: the drawings folder exclusive,
// taken now. Busy while an import runs on the book.
FolderLock holdImports(const QString& book);
FolderLock holdImports(int drawingsFolderFd);

} // namespace binimus::book
