/*
 * Wraps the book's page and catalogue positions when turning, and deletes a coloured page only
 * within a drawing folder of the book.
 */
#include "page_turning.h"

#include "book_files.h"
#include "file_system.h"
#include "platform_error.h"

#include <limits>

namespace binimus::book {

int nextPage(int page, std::int16_t pageCount) {
    // With 5 pages, page 3 gives 4 and page 5 gives 1. With no pages, page 0 gives 1.
    return page < pageCount ? page + 1 : 1;
}

int previousPage(int page, std::int16_t pageCount) {
    const int previous = page - 1;
    // With 5 pages, page 1 gives 5. Page 0 gives -1, which is also replaced by the count.
    return previous == 0 || previous == -1 ? pageCount : previous;
}

std::int16_t nextDrawing(std::int16_t index, int listCount) {
    // Checked before adding, so index + 1 cannot overflow int16.
    if (index == std::numeric_limits<std::int16_t>::max())
        throw PlatformError(QStringLiteral("Overflow"));
    const auto next = static_cast<std::int16_t>(index + 1);
    // Only equality wraps: an index already past the count keeps growing.
    return next == listCount ? std::int16_t{0} : next;
}

bool deleteColouredPage(const QString& programFolder, const QString& folder, int page) {
    // Existence is checked first, so a missing page returns false without checking the folder.
    if (!hasColouredPage(folder, page))
        return false;
    if (!isWritableDrawingFolder(programFolder, folder))
        throw PlatformError(QStringLiteral("the drawing folder lies outside the book"));
    deleteFile(folder + colouredPageName(page));
    return true;
}

} // namespace binimus::book
