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
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace binimus::parents {

namespace {

// Where a drawing being removed lies until it is deleted.
const QString RemovedPrefix = QStringLiteral(".binimus-removed-");

std::optional<QSet<QString>> offeredFiles(const QString& book) {
    QFile list(book + OfferedListFile);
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
            drawing.origin = offered->contains(QStringLiteral("logos/") + entry)
                                 ? Origin::CameWithBinimus
                                 : Origin::AddedByParent;
        drawing.hidden = hidden;
        drawings->append(drawing);
    }
}

// Moves a file to another folder under the same name, never over a file
// that is there.
void moveFile(const QString& from, const QString& toFolder, const QString& name) {
    const QString to = toFolder + QLatin1Char('/') + name;
    if (QFileInfo(to).exists() || QFileInfo(to).isSymLink())
        throw PlatformError(QCoreApplication::translate("BookCatalogue", "%1 is already there.")
                                .arg(QDir::toNativeSeparators(to)));
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw PlatformError(QString::fromLocal8Bit(std::strerror(errno)));
}

void refuseOutsideBook(const QString& book, const Drawing& drawing) {
    const QFileInfo logo(drawing.logoPath);
    if (!logo.exists() && !logo.isSymLink())
        throw PlatformError(
            QCoreApplication::translate(
                "BookCatalogue", "The logo %1 is no longer there: the book changed meanwhile.")
                .arg(QDir::toNativeSeparators(drawing.logoPath)));
    if (!liesInside(drawing.logoPath, book) || !book::isWritableDrawingFolder(book, drawing.folder))
        throw PlatformError(
            QCoreApplication::translate(
                "BookCatalogue",
                "The drawing \"%1\" lies outside the book (a link): it is left as it is.")
                .arg(drawing.name));
}

PlatformError cannot(const char* what, const QString& path, int error) {
    return PlatformError(
        QCoreApplication::translate("BookCatalogue", what)
            .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error))));
}

// Every folder under folder can have its entries deleted; throws naming
// the first that cannot.
void refuseUndeletable(const QString& folder) {
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        throw cannot(QT_TRANSLATE_NOOP("BookCatalogue", "Nothing can be deleted in %1 (%2)."),
                     folder, errno);
    QDirIterator inner(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    while (inner.hasNext()) {
        const QString path = inner.next();
        if (!inner.fileInfo().isSymLink())
            refuseUndeletable(path);
    }
}

// Removes a drawing whole or not at all: its folder and its logo are moved
// together into a hidden folder of the drawings folder (the book never
// lists it), where they are deleted. A move that cannot be made puts back
// what moved; what cannot be deleted stays hidden there and goes with the
// next removal.
void removeWhole(const QString& drawings, const Drawing& drawing) {
    const add_drawing::Folder parent = add_drawing::Folder::openPath(QFile::encodeName(drawings));
    if (!parent.isOpen())
        throw cannot(QT_TRANSLATE_NOOP("BookCatalogue", "The folder %1 cannot be opened (%2)."),
                     drawings, errno);
    for (const QString& entry : QDir(drawings).entryList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot))
        if (entry.startsWith(RemovedPrefix))
            add_drawing::removeTree(parent.fd(), QFile::encodeName(entry));

    const QString folder = drawing.folder.chopped(1);
    const bool hasFolder = QFileInfo(folder).isDir();
    if (hasFolder)
        refuseUndeletable(folder);
    const QString trash = drawings + QLatin1Char('/') + RemovedPrefix +
                          QString::number(QRandomGenerator::global()->generate64(), 36).left(10);
    if (::mkdir(QFile::encodeName(trash).constData(), 0700) != 0)
        throw cannot(QT_TRANSLATE_NOOP("BookCatalogue", "Nothing can be written in %1 (%2)."),
                     drawings, errno);
    const QByteArray pages = QFile::encodeName(trash + QStringLiteral("/pages"));
    const QByteArray logo = QFile::encodeName(trash + QStringLiteral("/logo"));
    if (hasFolder && std::rename(QFile::encodeName(folder).constData(), pages.constData()) != 0) {
        const int error = errno;
        ::rmdir(QFile::encodeName(trash).constData());
        throw cannot(QT_TRANSLATE_NOOP("BookCatalogue", "The folder %1 cannot be moved (%2)."),
                     folder, error);
    }
    if (std::rename(QFile::encodeName(drawing.logoPath).constData(), logo.constData()) != 0) {
        const int error = errno;
        if (hasFolder)
            std::rename(pages.constData(), QFile::encodeName(folder).constData());
        ::rmdir(QFile::encodeName(trash).constData());
        throw cannot(QT_TRANSLATE_NOOP("BookCatalogue", "The logo %1 cannot be moved (%2)."),
                     drawing.logoPath, error);
    }
    add_drawing::removeTree(parent.fd(), QFile::encodeName(QFileInfo(trash).fileName()));
}

} // namespace

QList<Drawing> readCatalogue(const QString& book) {
    const std::optional<QSet<QString>> offered = offeredFiles(book);
    QList<Drawing> drawings;
    readEntries(book, resolveContentPath(book, book::layout::LogosFolder), false, offered,
                &drawings);
    readEntries(book, book + HiddenLogosFolder, true, offered, &drawings);
    return drawings;
}

void removeDrawing(const QString& book, const Drawing& drawing) {
    if (drawing.origin == Origin::CameWithBinimus)
        throw PlatformError(
            QCoreApplication::translate("BookCatalogue",
                                        "\"%1\" came with Binimus: it can be hidden, not removed.")
                .arg(drawing.name));
    const ChangeLocks locks = holdBookForChange(book, true);
    refuseOutsideBook(book, drawing);
    removeWhole(resolveContentPath(book, book::layout::DrawingsFolder), drawing);
}

void hideDrawing(const QString& book, const Drawing& drawing) {
    if (drawing.hidden)
        return;
    const ChangeLocks locks = holdBookForChange(book, true);
    refuseOutsideBook(book, drawing);
    const QString hidden = book + HiddenLogosFolder;
    if (!QFileInfo(hidden).isDir() && !QDir().mkdir(hidden))
        throw PlatformError(
            QCoreApplication::translate("BookCatalogue", "The folder %1 cannot be made.")
                .arg(hidden));
    // A book copied from elsewhere may hold a link by that name: a logo is
    // never moved out of the book.
    if (!liesInside(hidden, book))
        throw PlatformError(QCoreApplication::translate(
                                "BookCatalogue", "The folder %1 leads outside the book (a link).")
                                .arg(hidden));
    moveFile(drawing.logoPath, hidden, drawing.logoEntry);
}

void showDrawing(const QString& book, const Drawing& drawing) {
    if (!drawing.hidden)
        return;
    const ChangeLocks locks = holdBookForChange(book, true);
    refuseOutsideBook(book, drawing);
    moveFile(drawing.logoPath, resolveContentPath(book, book::layout::LogosFolder),
             drawing.logoEntry);
}

} // namespace binimus::parents
