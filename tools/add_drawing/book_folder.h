#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The importer's writes into a book. A book folder is shared (a USB stick,
// a classroom share) and may hold links to anywhere, so every write, move
// and delete names an entry of a folder opened inside the book's real path,
// never follows a link and never replaces what is there. Names are the
// system's own bytes: a folder unzipped as "ni\xf1os" works as any other.
namespace binimus::add_drawing {

// Called before each step that changes the book or takes long; the command
// keeps its time limit with it, tests stop an import there.
using StepHook = std::function<void(const char* step)>;

// Why a write failed, as a parent understands it ("the disk is full").
QString writeFailure(int error);

// An open folder, closed with this object.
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
    // Whether this folder is folder or lies inside it, by real paths.
    bool liesInside(const Folder& folder) const;

    // The entry NAME opened as a folder (a link to one followed).
    Folder open(const QByteArray& name) const;
    // Whether the entry exists; a link counts, whatever it points to.
    bool has(const QByteArray& name) const;
    // The entry spelt exactly NAME when there is one, else the first (in
    // the book's order) that matches it but for letter case; empty when none.
    QByteArray find(const QByteArray& name) const;
    // The plain files (not hidden, a link to a file included), in the order
    // the book lists them.
    QList<QByteArray> files() const;

private:
    explicit Folder(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Whether two names are the same but for letter case (names that are not
// valid UTF-8 only when they are the same bytes).
bool sameNameIgnoringCase(const QByteArray& a, const QByteArray& b);

// Where one import is prepared: a hidden folder inside the book, locked
// while the import runs, holding the drawing folder as it will be ("pages")
// and a new drawing's logo. The book lists a drawing only by its logo, so a
// new drawing goes in as its folder first and its logo last; an appended
// drawing's folder is staged whole (its pages linked, the new ones written)
// and exchanged with the old one in one rename. A journal in the staging
// folder lets the next import take back a move a killed import left half
// done; the staging folder goes with this object.
class Staging {
public:
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    Staging(Staging&& other) noexcept;
    ~Staging();
    static std::optional<Staging> create(const Folder& book, QString* error);

    // A new file in the staged drawing folder, or the logo; the reason when
    // it cannot be written.
    std::optional<QString> writePage(const QByteArray& name, const QByteArray& bytes);
    std::optional<QString> writeLogo(const QByteArray& bytes);
    // The staged folder starts as a copy of the drawing's folder: its files
    // linked (copied where the disk cannot link), its links kept as links.
    std::optional<QString> copyDrawing(const Folder& drawing);

    // Moves a new drawing into place (the folder, then the logo), or an
    // appended drawing's new folder over its old one (then its logo, when it
    // had none and logoName is given).
    std::optional<QString> commitNew(const Folder& drawings, const QByteArray& folderName,
                                     const Folder& logos, const QByteArray& logoName,
                                     const StepHook& step);
    std::optional<QString> commitAppend(const Folder& drawings, const QByteArray& folderName,
                                        const Folder& logos, const QByteArray& logoName,
                                        const StepHook& step);

private:
    Staging(int book, QByteArray name, Folder folder, Folder pages);
    std::optional<QString> exchange(const Folder& drawings, const QByteArray& folderName,
                                    const StepHook& step);
    std::optional<QString> writeJournal(const QByteArray& text);

    int book_ = -1;
    QByteArray name_;
    Folder folder_;
    Folder pages_;
};

// Cleans what killed imports left in the book: a drawing folder moved in
// without its logo is taken out again, a folder set aside during an append
// is put back, and their staging folders are removed. Staging folders of
// imports still running are left alone.
void cleanLeftovers(const Folder& book, const Folder& drawings);

} // namespace binimus::add_drawing
