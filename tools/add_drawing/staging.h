#pragma once

#include "book_folder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The importer's writes into a book, made through the book's open folders
// (book_folder.h): never through a link, never over what is there.
namespace binimus::add_drawing {

// Called before each step that changes the book or takes long; the command
// keeps its time limit with it, tests stop an import there.
using StepHook = std::function<void(const char* step)>;

// Why a write failed, as a parent understands it ("the disk is full").
QString writeFailure(int error);

using book::Folder;

// Where one import is prepared: a hidden folder inside the book, locked
// while the import runs, holding the new pages ("pages") and a new drawing's
// logo. The book lists a drawing only by its logo and counts its pages from
// 1 while they run on without a gap. So a new drawing goes in as its folder
// first and its logo last; an append moves its new pages into the drawing's
// folder last page first, so that they join the book all at once with the
// last move, and never copies, exchanges or deletes what the folder holds
// (a coloured page the book saves meanwhile stays). A journal in the staging
// folder lets the next import take back the moves of a killed one that did
// not reach its last move; the staging folder goes with this object.
class Staging {
public:
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    Staging(Staging&& other) noexcept;
    ~Staging();
    static std::optional<Staging> create(const Folder& book, QString* error);

    // A new page (in the order they will follow each other), or the logo;
    // the reason when it cannot be written.
    std::optional<QString> writePage(const QByteArray& name, const QByteArray& bytes);
    std::optional<QString> writeLogo(const QByteArray& bytes);

    // Moves a new drawing into place (the folder, then the logo), or the new
    // pages into an existing drawing's folder (then its logo, when it had
    // none and logoName is given). On failure nothing of the import stays
    // in the book.
    std::optional<QString> commitNew(const Folder& drawings, const QByteArray& folderName,
                                     const Folder& logos, const QByteArray& logoName,
                                     const StepHook& step);
    std::optional<QString> commitAppend(const Folder& drawings, const QByteArray& folderName,
                                        const Folder& logos, const QByteArray& logoName,
                                        const StepHook& step);

private:
    Staging(int book, QByteArray name, Folder folder, Folder pages);
    QByteArray journalOfMoves(const QByteArray& kind, const QByteArray& folderName,
                              const QByteArray& folderIdentity, const QByteArray& logoName) const;
    std::optional<QString> moveLogoIn(const Folder& logos, const QByteArray& logoName,
                                      const StepHook& step);
    std::optional<QString> writeJournal(const QByteArray& text);

    int book_ = -1;
    QByteArray name_;
    Folder folder_;
    Folder pages_;
    QList<QByteArray> staged_; // the pages written, in order
};

// Cleans what killed imports left in the book: a drawing folder moved in
// without its logo is taken out again, the pages an append moved in before
// its last move are taken out, a folder an older importer set aside is put
// back, and their staging folders are removed. Staging folders of imports
// still running are left alone.
void cleanLeftovers(const Folder& book, const Folder& drawings, const Folder& logos);

} // namespace binimus::add_drawing
