#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A folder of a book, held open. A book folder is shared (a USB stick, a
// classroom share) and may hold links to anywhere, and the child's book, the
// importer and the parents' window may act on it at once. So whatever changes
// a book names an entry of a folder opened inside the book's real path: a
// folder swapped for a link between a check and an act changes nothing,
// nothing is written through a link, a move or a write never replaces what is
// there, and a read never waits on a FIFO nor takes more than it allows.
// Names are the system's own bytes: a folder unzipped as "ni\xf1os" works as
// any other.
namespace binimus::book {

class Folder {
public:
    Folder() = default;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    ~Folder();

    // The folder at a path (a link to a folder is followed); closed when
    // there is none.
    static Folder openPath(const QByteArray& path);
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // A path to this very folder that Qt's file functions can take,
    // whatever bytes the folder's real path holds.
    QString path() const;
    QByteArray realPath() const;
    // Whether this folder is folder or lies inside it: the one rule of what is
    // inside a book, on real paths.
    bool liesInside(const Folder& folder) const;

    // The entry NAME opened as a folder (a link to one followed).
    Folder open(const QByteArray& name) const;
    // Whether the entry exists; a link counts, whatever it points to.
    bool has(const QByteArray& name) const;
    // The entry spelt exactly NAME when there is one, else the first (in
    // the book's order) that matches it but for letter case; empty when none.
    QByteArray find(const QByteArray& name) const;
    // Every entry but "." and "..", hidden ones too, in no order.
    QList<QByteArray> entries() const;
    // The plain files (not hidden, a link to a file included), in the order
    // the book lists them.
    QList<QByteArray> files() const;

    // Writes a new file, whole or not at all, never over an entry at the
    // name. Returns 0 or the errno.
    int writeNew(const QByteArray& name, const QByteArray& bytes) const;
    // Moves the entry name (a link as a link) into folder to as toName, never
    // over an entry there. Returns 0 or the errno.
    int moveTo(const QByteArray& name, const Folder& to, const QByteArray& toName) const;

private:
    explicit Folder(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Removes an entry and, for a folder, everything in it; links are removed
// as links, never followed. Whether it is gone.
bool removeTree(int parent, const QByteArray& name);

// Whether two names are the same but for letter case (names that are not
// valid UTF-8 only when they are the same bytes).
bool sameNameIgnoringCase(const QByteArray& a, const QByteArray& b);

} // namespace binimus::book
