#include "book_catalogue.h"

#include "book_files.h"
#include "book_layout.h"
#include "file_system.h"
#include "platform_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace binimus::parents {

namespace {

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
    if (!liesInside(drawing.logoPath, book) || !book::isWritableDrawingFolder(book, drawing.folder))
        throw PlatformError(
            QCoreApplication::translate(
                "BookCatalogue",
                "The drawing \"%1\" lies outside the book (a link): it is left as it is.")
                .arg(drawing.name));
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
    refuseOutsideBook(book, drawing);
    deleteFile(drawing.logoPath);
    const QStringList files = listFolderFiles(drawing.folder);
    for (const QString& file : files)
        deleteFile(folderEntryPath(drawing.folder, file));
    // A folder that still holds something not of the book (a hidden file,
    // a folder) stays; without its logo the book does not show it.
    QDir().rmdir(drawing.folder);
}

void hideDrawing(const QString& book, const Drawing& drawing) {
    if (drawing.hidden)
        return;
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
    refuseOutsideBook(book, drawing);
    moveFile(drawing.logoPath, resolveContentPath(book, book::layout::LogosFolder),
             drawing.logoEntry);
}

} // namespace binimus::parents
