/*
 * Maps a drawing's catalogue entry to its folder and reads, writes and erases its numbered pages.
 * Uncoloured pages are "n.gif" files found in any letter case, while coloured pages are "n.bmp"
 * and count only under their exact name. Pages run from 1 up to the first missing uncoloured page,
 * and countPages and eraseColouredPagesOfDrawing walk that same run. Only a folder whose real path
 * lies inside the program folder is written to or has pages deleted. Read failures of coloured
 * pages and of the erase switch fall back quietly instead of stopping.
 */
#include "book_files.h"

#include "book_layout.h"
#include "file_system.h"
#include "picture_file.h"
#include "platform_error.h"

namespace binimus::book {

std::optional<QString> drawingName(const QString& entry) {
    // An entry of exactly four characters gives an empty name rather than none; "cat.gif" gives
    // "cat".
    if (entry.size() < 4)
        return std::nullopt;
    return entry.left(entry.size() - 4);
}

QString drawingFolderPath(const QString& programFolder, const QString& entry) {
    const std::optional<QString> name = drawingName(entry);
    if (!name)
        throw PlatformError(QStringLiteral("Invalid procedure call or argument"));
    return resolveContentPath(programFolder,
                              layout::DrawingsFolder + QLatin1Char('/') + *name + QLatin1Char('/'));
}

QString uncolouredPageName(int page) {
    return QString::number(page) + layout::UncolouredPageSuffix;
}

QString colouredPageName(int page) {
    return QString::number(page) + layout::ColouredPageSuffix;
}

bool hasUncolouredPage(const QString& folder, int page) {
    return !lookUpFile(resolveContentPath(folder, uncolouredPageName(page))).isEmpty();
}

bool hasColouredPage(const QString& folder, int page) {
    const QString name = colouredPageName(page);
    // Counts only when lookUpFile returns exactly "n.bmp", unlike the uncoloured check, which
    // accepts any non-empty result; folder must end with "/" for the plain concatenation.
    return lookUpFile(folder + name) == name;
}

std::int16_t countPages(const QString& folder) {
    std::int16_t count = 1;
    // The INT16_MAX bound keeps the 16-bit counter from overflowing; with 1.gif to 3.gif present
    // and 4.gif missing, count ends at 4 and 3 is returned.
    while (count < INT16_MAX && hasUncolouredPage(folder, count))
        ++count;
    return static_cast<std::int16_t>(count - 1);
}

bool isWritableDrawingFolder(const QString& programFolder, const QString& folder) {
    return liesInside(folder, programFolder);
}

std::int16_t eraseColouredPagesOfDrawing(const QString& programFolder, const QString& folder) {
    const bool writable = isWritableDrawingFolder(programFolder, folder);
    std::int16_t page = 1;
    // The walk runs even when the folder is not writable, so the returned number matches
    // countPages plus one either way.
    while (page < INT16_MAX && hasUncolouredPage(folder, page)) {
        if (writable && hasColouredPage(folder, page)) {
            try {
                deleteFile(folder + colouredPageName(page));
            } catch (const PlatformError&) {
                // A page that cannot be deleted stays; the others still go.
            }
        }
        ++page;
    }
    // With pages 1 and 2 present, this returns 3.
    return page;
}

QImage loadPage(const QString& folder, int page) {
    if (hasColouredPage(folder, page)) {
        try {
            return loadPicture(folder + colouredPageName(page));
        } catch (const PlatformError&) {
            // A damaged coloured page must not hide the drawing: the
            // uncoloured page shows, and the next save replaces the file.
        }
    }
    return loadUncolouredPage(folder, page);
}

void saveColouredPage(const QString& programFolder, const QString& folder, int page,
                      const QImage& picture) {
    if (!isWritableDrawingFolder(programFolder, folder))
        throw PlatformError(QStringLiteral("the drawing folder lies outside the book"));
    savePictureBmp(picture, folder + colouredPageName(page));
}

QImage loadUncolouredPage(const QString& folder, int page) {
    return loadPicture(resolveContentPath(folder, uncolouredPageName(page)));
}

QString readEraseSwitch(const QString& programFolder) {
    const QString path = programFolder + layout::EraseSwitchFile;
    // The name must match exactly, so a differently cased file reads as empty, and an empty line
    // means erase.
    if (lookUpFile(path) != layout::EraseSwitchName)
        return {};
    try {
        return readFirstLine(path);
    } catch (const PlatformError&) {
        return {};
    }
}

bool erasesColouredPages(const QString& firstLine) {
    // Only "no" in any letter case keeps the pages; an empty line or "no " with a trailing space
    // erases them.
    return firstLine.toUpper() != QStringLiteral("NO");
}

} // namespace binimus::book
