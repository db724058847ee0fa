#include "book_catalogue.h"

#include "book_files.h"
#include "book_folder.h"
#include "book_in_use.h"
#include "book_layout.h"
#include "file_system.h"
#include "platform_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace binimus::parents {

namespace {

using book::Folder;
namespace layout = book::layout;

std::optional<QSet<QString>> offeredFiles(const QString& book) {
    QFile list(book + layout::OfferedListFile);
    if (!list.open(QIODevice::ReadOnly))
        return std::nullopt;
    QSet<QString> offered;
    while (!list.atEnd())
        offered.insert(QString::fromUtf8(list.readLine()).trimmed());
    return offered;
}

void readEntries(const QString& book, const QString& folder, bool hidden,
                 const std::optional<QSet<QString>>& offered, QList<Drawing>* drawings) {
    QStringList entries;
    try {
        entries = listFolderFiles(folder);
    } catch (const PlatformError&) {
        return; // no such folder: no drawings there
    }
    for (const QString& entry : entries) {
        const std::optional<QString> name = book::drawingName(entry);
        if (!name)
            continue;
        Drawing drawing;
        drawing.name = *name;
        drawing.logoEntry = entry;
        drawing.logoPath = folderEntryPath(folder, entry);
        drawing.folder = book::drawingFolderPath(book, entry);
        drawing.pages = book::countPages(drawing.folder);
        if (offered)
            drawing.origin =
                offered->contains(QString::fromUtf8(layout::entryName(layout::LogosFolder)) +
                                  QLatin1Char('/') + entry)
                    ? Origin::CameWithBinimus
                    : Origin::AddedByParent;
        drawing.hidden = hidden;
        drawings->append(drawing);
    }
}

PlatformError cannot(const char* what, const QString& path, int error) {
    return PlatformError(
        QCoreApplication::translate("BookCatalogue", what)
            .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error))));
}

PlatformError outsideTheBook(const Drawing& drawing) {
    return PlatformError(
        QCoreApplication::translate(
            "BookCatalogue",
            "The drawing \"%1\" lies outside the book (a link): it is left as it is.")
            .arg(drawing.name));
}

// The folders a change of one drawing acts in, opened once and checked to lie
// inside the book: whatever is swapped for a link afterwards, the change
// still acts in these, never through a link out of the book.
struct DrawingPlace {
    Folder book;
    Folder logos;      // the folder its logo is in now
    QByteArray logo;   // its logo's entry there
    Folder drawings;   // the book's drawings folder
    QByteArray folder; // its drawing folder's entry there; empty when none
};

DrawingPlace openPlace(const QString& bookPath, const Drawing& drawing) {
    DrawingPlace place;
    place.book = Folder::openPath(QFile::encodeName(bookPath));
    if (!place.book.isOpen())
        throw cannot(QT_TRANSLATE_NOOP("BookCatalogue", "The folder %1 cannot be opened (%2)."),
                     bookPath, errno);
    place.logos = place.book.open(place.book.find(
        layout::entryName(drawing.hidden ? layout::HiddenLogosFolder : layout::LogosFolder)));
    place.logo = QFile::encodeName(drawing.logoEntry);
    if (!place.logos.isOpen() || !place.logos.has(place.logo))
        throw PlatformError(
            QCoreApplication::translate(
                "BookCatalogue", "The logo %1 is no longer there: the book changed meanwhile.")
                .arg(QDir::toNativeSeparators(drawing.logoPath)));
    place.drawings = place.book.open(place.book.find(layout::entryName(layout::DrawingsFolder)));
    if (!place.logos.liesInside(place.book) ||
        (place.drawings.isOpen() && !place.drawings.liesInside(place.book)))
        throw outsideTheBook(drawing);
    if (place.drawings.isOpen())
        place.folder = place.drawings.find(QFile::encodeName(drawing.name));
    if (!place.folder.isEmpty()) {
        const Folder folder = place.drawings.open(place.folder);
        if (folder.isOpen() && !folder.liesInside(place.book))
            throw outsideTheBook(drawing);
    }
    return place;
}

// Moves the logo into another folder of the book under the same name, never
// over an entry there.
void moveLogo(const DrawingPlace& place, const Folder& to, const QString& toPath) {
    const int error = place.logos.moveTo(place.logo, to, place.logo);
    if (error == EEXIST)
        throw PlatformError(QCoreApplication::translate("BookCatalogue", "%1 is already there.")
                                .arg(QDir::toNativeSeparators(toPath + QLatin1Char('/') +
                                                              QFile::decodeName(place.logo))));
    if (error != 0)
        throw PlatformError(QString::fromLocal8Bit(std::strerror(error)));
}

// Every folder under folder can have its entries deleted; throws naming
// the first that cannot.
void refuseUndeletable(const QString& folder, const QString& shownAs) {
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        throw cannot(QT_TRANSLATE_NOOP("BookCatalogue", "Nothing can be deleted in %1 (%2)."),
                     shownAs, errno);
    QDirIterator inner(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    while (inner.hasNext()) {
        const QString path = inner.next();
        if (!inner.fileInfo().isSymLink())
            refuseUndeletable(path, shownAs + QLatin1Char('/') + inner.fileName());
    }
}

// Removes a drawing whole or not at all: its folder and its logo are moved
// together into a hidden folder of the drawings folder (the book never
// lists it), where they are deleted. A move that cannot be made puts back
// what moved; what cannot be deleted stays hidden there and goes with the
// next removal.
void removeWhole(const DrawingPlace& place, const Drawing& drawing) {
    const Folder& drawings = place.drawings;
    if (!drawings.isOpen())
        throw cannot(QT_TRANSLATE_NOOP("BookCatalogue", "The folder %1 cannot be opened (%2)."),
                     drawing.folder, ENOENT);
    const QByteArray removedPrefix = QFile::encodeName(layout::RemovedDrawingPrefix);
    for (const QByteArray& entry : drawings.entries())
        if (entry.startsWith(removedPrefix))
            book::removeTree(drawings.fd(), entry);

    if (!place.folder.isEmpty()) {
        const Folder folder = drawings.open(place.folder);
        if (folder.isOpen())
            refuseUndeletable(folder.path(), drawing.folder.chopped(1));
    }
    const QByteArray trashName =
        removedPrefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36).left(10);
    const QString drawingsPath = QFileInfo(drawing.folder.chopped(1)).path();
    if (::mkdirat(drawings.fd(), trashName.constData(), 0700) != 0)
        throw cannot(QT_TRANSLATE_NOOP("BookCatalogue", "Nothing can be written in %1 (%2)."),
                     drawingsPath, errno);
    const Folder trash = drawings.open(trashName);
    // Only an empty hidden folder goes at once: pages that could not be put
    // back are never deleted by the removal that failed.
    const auto giveUp = [&](const char* what, const QString& path, int error) {
        ::unlinkat(drawings.fd(), trashName.constData(), AT_REMOVEDIR);
        return cannot(what, path, error);
    };
    if (!trash.isOpen())
        throw giveUp(QT_TRANSLATE_NOOP("BookCatalogue", "Nothing can be written in %1 (%2)."),
                     drawingsPath, errno);
    if (!place.folder.isEmpty())
        if (const int error = drawings.moveTo(place.folder, trash, "pages"))
            throw giveUp(QT_TRANSLATE_NOOP("BookCatalogue", "The folder %1 cannot be moved (%2)."),
                         drawing.folder.chopped(1), error);
    if (const int error = place.logos.moveTo(place.logo, trash, "logo")) {
        if (!place.folder.isEmpty())
            trash.moveTo("pages", drawings, place.folder);
        throw giveUp(QT_TRANSLATE_NOOP("BookCatalogue", "The logo %1 cannot be moved (%2)."),
                     drawing.logoPath, error);
    }
    book::removeTree(drawings.fd(), trashName);
}

} // namespace

QList<Drawing> readCatalogue(const QString& book) {
    const std::optional<QSet<QString>> offered = offeredFiles(book);
    QList<Drawing> drawings;
    readEntries(book, resolveContentPath(book, book::layout::LogosFolder), false, offered,
                &drawings);
    readEntries(book, book + layout::HiddenLogosFolder, true, offered, &drawings);
    return drawings;
}

void removeDrawing(const QString& book, const Drawing& drawing) {
    if (drawing.origin == Origin::CameWithBinimus)
        throw PlatformError(
            QCoreApplication::translate("BookCatalogue",
                                        "\"%1\" came with Binimus: it can be hidden, not removed.")
                .arg(drawing.name));
    const ChangeLocks locks = holdBookForChange(book, true);
    removeWhole(openPlace(book, drawing), drawing);
}

void hideDrawing(const QString& book, const Drawing& drawing) {
    if (drawing.hidden)
        return;
    const ChangeLocks locks = holdBookForChange(book, true);
    const DrawingPlace place = openPlace(book, drawing);
    const QString hiddenPath = book + layout::HiddenLogosFolder;
    const QByteArray hiddenName = layout::entryName(layout::HiddenLogosFolder);
    if (!place.book.has(hiddenName) &&
        ::mkdirat(place.book.fd(), hiddenName.constData(), 0777) != 0)
        throw PlatformError(
            QCoreApplication::translate("BookCatalogue", "The folder %1 cannot be made.")
                .arg(hiddenPath));
    // A book copied from elsewhere may hold a link by that name: a logo is
    // never moved out of the book.
    const Folder hidden = place.book.open(hiddenName);
    if (!hidden.isOpen() || !hidden.liesInside(place.book))
        throw PlatformError(QCoreApplication::translate(
                                "BookCatalogue", "The folder %1 leads outside the book (a link).")
                                .arg(hiddenPath));
    moveLogo(place, hidden, hiddenPath);
}

void showDrawing(const QString& book, const Drawing& drawing) {
    if (!drawing.hidden)
        return;
    const ChangeLocks locks = holdBookForChange(book, true);
    const DrawingPlace place = openPlace(book, drawing);
    const Folder logos = place.book.open(place.book.find(layout::entryName(layout::LogosFolder)));
    if (!logos.isOpen() || !logos.liesInside(place.book))
        throw outsideTheBook(drawing);
    moveLogo(place, logos, resolveContentPath(book, layout::LogosFolder));
}

} // namespace binimus::parents
