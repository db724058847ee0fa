/*
 * Stages an import in a fresh, randomly named folder inside the book, locked for the run, then
 * moves its contents into the book in a way a killed run can undo. Pages go into the staging
 * folder's pages subfolder and the logo beside it. Before any commit, a journal records each
 * entry's device and inode, so that its later presence can be proven. commitNew and commitAppend
 * make the move that shows the drawing last, and take back earlier moves when a later one fails.
 * cleanLeftovers undoes unfinished commits of unlocked staging folders and deletes them.
 */
#include "staging.h"

#include "book_layout.h"
#include "file_system.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace binimus::add_drawing {

namespace {

const QByteArray StagingPrefix = book::layout::entryName(book::layout::ImportStagingPrefix);
const QByteArray PagesName = "pages";
const QByteArray LogoName = "logo.gif";
const QByteArray AsideName = "old";
const QByteArray JournalName = "journal";

// The entry itself, not a link's target. Renaming keeps device and inode, so the same pair found
// at the destination proves it is the entry that was moved.
std::optional<std::pair<dev_t, ino_t>> identity(int folder, const QByteArray& name) {
    struct stat status {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return std::pair{status.st_dev, status.st_ino};
}

// Written as "device inode" in decimal, e.g. "2049 131077", or "none" when the entry is missing.
QByteArray identityText(const std::optional<std::pair<dev_t, ino_t>>& id) {
    return id ? QByteArray::number(quint64(id->first)) + ' ' +
                    QByteArray::number(quint64(id->second))
              : QByteArray("none");
}

} // namespace

// Common disk errors get plain wording; any other errno falls back to the system's text.
QString writeFailure(int error) {
    if (error == ENOSPC)
        return QCoreApplication::translate("Import", "the disk is full");
    if (error == EDQUOT)
        return QCoreApplication::translate("Import", "the disk quota is used up");
    if (error == EROFS)
        return QCoreApplication::translate("Import", "the disk is read-only");
    if (error == EACCES || error == EPERM)
        return QCoreApplication::translate("Import", "this account may not write there");
    return QString::fromLocal8Bit(std::strerror(error));
}

Staging::Staging(int book, QByteArray name, Folder folder, Folder pages)
    : book_(book), name_(std::move(name)), folder_(std::move(folder)), pages_(std::move(pages)) {}

// Emptying the moved-from name keeps its destructor from removing the tree now owned here.
Staging::Staging(Staging&& other) noexcept
    : book_(other.book_), name_(std::exchange(other.name_, {})), folder_(std::move(other.folder_)),
      pages_(std::move(other.pages_)), staged_(std::move(other.staged_)) {}

// Runs after a commit too: the moved entries then live in the book, and only what stayed in
// staging is removed.
Staging::~Staging() {
    if (!name_.isEmpty())
        book::removeTree(book_, name_);
}

std::optional<Staging> Staging::create(const Folder& book, QString* error) {
    QByteArray name;
    int made = -1;
    // Up to 16 random names, each the prefix plus at most 10 base-36 characters; a taken name
    // (EEXIST) tries again, and any other failure stops at once.
    for (int attempt = 0; attempt < 16 && made != 0; ++attempt) {
        name = StagingPrefix +
               QByteArray::number(QRandomGenerator::global()->generate64(), 36).left(10);
        // 0700: only this account can enter the import's folder.
        made = ::mkdirat(book.fd(), name.constData(), 0700);
        if (made != 0 && errno != EEXIST)
            break;
    }
    if (made != 0) {
        *error = QCoreApplication::translate("Import", "cannot write in the book (%1)")
                     .arg(writeFailure(errno));
        return std::nullopt;
    }
    Folder folder = book.open(name);
    // Held while the import runs: the next import leaves a live one alone.
    if (!folder.isOpen() || ::flock(folder.fd(), LOCK_EX | LOCK_NB) != 0 ||
        ::mkdirat(folder.fd(), PagesName.constData(), 0777) != 0) {
        *error = QCoreApplication::translate("Import", "cannot write in the book (%1)")
                     .arg(writeFailure(errno));
        // The message above was built before this removal, so errno still came from the failing
        // call; the half-made folder is not left behind.
        book::removeTree(book.fd(), name);
        return std::nullopt;
    }
    Folder pages = folder.open(PagesName);
    return Staging(book.fd(), name, std::move(folder), std::move(pages));
}

std::optional<QString> Staging::writePage(const QByteArray& name, const QByteArray& bytes) {
    if (const int error = pages_.writeNew(name, bytes))
        return writeFailure(error);
    // Names are kept in writing order; the journal and commitAppend rely on it.
    staged_.append(name);
    return std::nullopt;
}

std::optional<QString> Staging::writeLogo(const QByteArray& bytes) {
    if (const int error = folder_.writeNew(LogoName, bytes))
        return writeFailure(error);
    return std::nullopt;
}

std::optional<QString> Staging::writeJournal(const QByteArray& text) {
    // Replace: a later journal overwrites an earlier one.
    if (const int error = writeFileAt(folder_.fd(), JournalName, text, NameTaken::Replace))
        return writeFailure(error);
    return std::nullopt;
}

QByteArray Staging::journalOfMoves(const QByteArray& kind, const QByteArray& folderName,
                                   const QByteArray& folderIdentity,
                                   const QByteArray& logoName) const {
    // Line layout read back by readJournal: kind, folder name, folder identity, logo name, and
    // logo identity ("none" without a logo). An append then adds one "device inode name" line per
    // staged page, first-written first.
    QByteArray text =
        kind + '\n' + folderName + '\n' + folderIdentity + '\n' + logoName + '\n' +
        (logoName.isEmpty() ? QByteArray("none") : identityText(identity(folder_.fd(), LogoName))) +
        '\n';
    if (kind == "append")
        for (const QByteArray& page : staged_)
            text += identityText(identity(pages_.fd(), page)) + ' ' + page + '\n';
    return text;
}

std::optional<QString> Staging::moveLogoIn(const Folder& logos, const QByteArray& logoName,
                                           const StepHook& step) {
    step("moving the logo in");
    if (const int error = folder_.moveTo(LogoName, logos, logoName))
        return QCoreApplication::translate("Import", "cannot move the logo into the book (%1)")
            .arg(error == EEXIST
                     ? QCoreApplication::translate("Import", "something of that name is there")
                     : writeFailure(error));
    return std::nullopt;
}

std::optional<QString> Staging::commitNew(const Folder& drawings, const QByteArray& folderName,
                                          const Folder& logos, const QByteArray& logoName,
                                          const StepHook& step) {
    // Journal first, with the pages folder's identity, so a killed run can recognise and take back
    // the moved folder.
    if (auto failed = writeJournal(journalOfMoves(
            "new", folderName, identityText(identity(folder_.fd(), PagesName)), logoName)))
        return failed;
    step("moving the drawing in");
    if (const int error = folder_.moveTo(PagesName, drawings, folderName))
        return QCoreApplication::translate("Import", "cannot move the drawing into the book (%1)")
            .arg(error == EEXIST
                     ? QCoreApplication::translate("Import", "a folder of that name appeared")
                     : writeFailure(error));
    // The logo is the last move; if it fails, the folder goes back into staging, where the
    // destructor removes it.
    if (auto failed = moveLogoIn(logos, logoName, step)) {
        ::renameat(drawings.fd(), folderName.constData(), folder_.fd(), PagesName.constData());
        return failed;
    }
    return std::nullopt;
}

std::optional<QString> Staging::commitAppend(const Folder& drawings, const QByteArray& folderName,
                                             const Folder& logos, const QByteArray& logoName,
                                             const StepHook& step) {
    const Folder drawing = drawings.open(folderName);
    if (!drawing.isOpen())
        return QCoreApplication::translate("Import", "cannot open the drawing's folder (%1)")
            .arg(writeFailure(errno));
    // Folder identity is "-": an append moves pages, not the folder.
    if (auto failed = writeJournal(journalOfMoves("append", folderName, "-", logoName)))
        return failed;
    // Last page first: the book counts pages from 1 while they run on
    // without a gap, so it sees none of the new pages until the first of
    // them, moved last, joins the run, and then sees them all.
    QList<QByteArray> moved;
    // Moves the pages moved so far back into staging, under their own names.
    const auto takeBack = [&] {
        for (const QByteArray& page : moved)
            ::renameat(drawing.fd(), page.constData(), pages_.fd(), page.constData());
    };
    // Staged pages A, B, C move as C, B, A; A, moved last, is also the journal's first page line,
    // which takeBackMoves checks.
    for (auto page = staged_.crbegin(); page != staged_.crend(); ++page) {
        step("moving a page in");
        if (const int error = pages_.moveTo(*page, drawing, *page)) {
            takeBack();
            return error == EEXIST
                       ? QCoreApplication::translate(
                             "Import", "%1 is already in the drawing's folder (a page after a "
                                       "gap, or a link); move it out and try again")
                             .arg(QFile::decodeName(*page))
                       : QCoreApplication::translate("Import",
                                                     "cannot move the pages into the book (%1)")
                             .arg(writeFailure(error));
        }
        moved.append(*page);
    }
    // Without a logo, the first page, moved last, was the visible move, and the commit is done.
    if (logoName.isEmpty())
        return std::nullopt;
    // A folder that had no logo gets one last: until then the book does not
    // list the drawing, so the pages can still be taken back.
    if (auto failed = moveLogoIn(logos, logoName, step)) {
        takeBack();
        return failed;
    }
    return std::nullopt;
}

namespace {

// What a killed import's journal says, and whether its last move was made.
struct Journal {
    QByteArray kind;
    QByteArray folderName;
    QByteArray folderIdentity;
    QByteArray logoName;
    QByteArray logoIdentity;
    QList<std::pair<QByteArray, QByteArray>> pages; // name, identity
};

std::optional<Journal> readJournal(int staging) {
    // At most 64 KiB, with links refused. The text's final newline yields an empty last element,
    // which fails the three-field test like any malformed page line.
    const QList<QByteArray> lines =
        readRegularFile(staging, JournalName, 64 * 1024, LinkAtName::Refuse).bytes.split('\n');
    if (lines.size() < 3)
        return std::nullopt;
    // Three lines suffice only for the older "aside" journal; every other kind needs the two logo
    // lines.
    Journal journal{lines[0], lines[1], lines[2], {}, {}, {}};
    if (journal.kind == "aside")
        return journal; // an older importer's: the folder it set aside
    if (lines.size() < 5)
        return std::nullopt;
    journal.logoName = lines[3];
    journal.logoIdentity = lines[4];
    for (qsizetype i = 5; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        // A page line splits as device, inode and name; the identity is rebuilt as "device inode"
        // to compare with identityText.
        if (fields.size() == 3)
            journal.pages.append({fields[2], fields[0] + ' ' + fields[1]});
    }
    return journal;
}

bool isAt(int folder, const QByteArray& name, const QByteArray& identityOfIt) {
    // An empty name never matches, so a journal without a logo name cannot show the logo as moved.
    return !name.isEmpty() && identityText(identity(folder, name)) == identityOfIt;
}

// Takes back the moves of an import killed before its last one, which made
// the drawing (or its new pages) visible; after it, the import is whole and
// stays.
void takeBackMoves(const Journal& journal, int staging, const Folder& drawings,
                   const Folder& logos) {
    const Folder drawing = drawings.open(journal.folderName);
    // The last move is the logo's when there is one, otherwise the first staged page's; its
    // recorded identity found in place means the commit finished.
    const bool lastMoveMade =
        !journal.logoName.isEmpty()
            ? logos.isOpen() && isAt(logos.fd(), journal.logoName, journal.logoIdentity)
            : !journal.pages.isEmpty() && drawing.isOpen() &&
                  isAt(drawing.fd(), journal.pages.first().first, journal.pages.first().second);
    if (lastMoveMade)
        return;
    // A new drawing's folder goes back into staging only while it is still the staged one, and is
    // then deleted with the staging tree.
    if (journal.kind == "new" && isAt(drawings.fd(), journal.folderName, journal.folderIdentity))
        ::renameat(drawings.fd(), journal.folderName.constData(), staging, PagesName.constData());
    // For an append only pages whose identity matches are removed, so a page of the same name put
    // there since stays.
    if (journal.kind == "append" && drawing.isOpen())
        for (const auto& [page, pageIdentity] : journal.pages)
            if (isAt(drawing.fd(), page, pageIdentity))
                ::unlinkat(drawing.fd(), page.constData(), 0);
}

} // namespace

void cleanLeftovers(const Folder& book, const Folder& drawings, const Folder& logos) {
    for (const QByteArray& name : book.entries()) {
        if (!name.startsWith(StagingPrefix))
            continue;
        struct stat status {};
        // Only real folders with the staging prefix are considered; a link with that name is not
        // followed.
        if (::fstatat(book.fd(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(status.st_mode))
            continue;
        const int fd =
            ::openat(book.fd(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        const auto closeFolder = qScopeGuard([fd] { ::close(fd); });
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            continue; // an import still running
        const std::optional<Journal> journal = readJournal(fd);
        // Without the drawings folder nothing is restored, but the leftover is still removed
        // below.
        if (journal && drawings.isOpen()) {
            // Set aside by an older importer and not replaced: the old folder
            // comes back.
            if (journal->kind == "aside" && isAt(fd, AsideName, journal->folderIdentity) &&
                !drawings.has(journal->folderName))
                ::renameat(fd, AsideName.constData(), drawings.fd(),
                           journal->folderName.constData());
            else if (journal->kind != "aside")
                takeBackMoves(*journal, fd, drawings, logos);
        }
        // Removal happens while the lock is still held; the guard closes the descriptor
        // afterwards.
        book::removeTree(book.fd(), name);
    }
}

} // namespace binimus::add_drawing
