#pragma once

#include <QString>
#include <cstdint>

// Where the page-turning buttons lead: the wrap rules of the book's position.
namespace binimus::book {

// The page after `page`: one more, or page 1 again from the last page (or
// from any page when the drawing has none).
int nextPage(int page, std::int16_t pageCount);

// The page before `page`: one less, or the last page from page 1. From 0
// (a drawing without pages) the result -1 is replaced by the count as well,
// so such a drawing stays at 0.
int previousPage(int page, std::int16_t pageCount);

// The catalogue entry after `index`, back to 0 after the last one. Throws
// PlatformError when the index cannot grow any further (only reachable with
// an empty catalogue, where the index never meets the count).
std::int16_t nextDrawing(std::int16_t index, int listCount);

// Deletes the coloured page of page n of a drawing folder of the book when
// it is there under exactly its name. Returns whether there was one; throws
// PlatformError when it could not be deleted or the folder lies outside the
// book.
bool deleteColouredPage(const QString& programFolder, const QString& folder, int page);

} // namespace binimus::book
