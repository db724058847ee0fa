/*
 * Checks, letter case included, whether a drawing's name holds the small-drawing mark.
 */
#include "palette_size.h"

#include "book_layout.h"

namespace binimus::colour {

bool isSmallDrawingName(const QString& drawingName) {
    return drawingName.contains(book::layout::SmallDrawingMark, Qt::CaseSensitive);
}

} // namespace binimus::colour
