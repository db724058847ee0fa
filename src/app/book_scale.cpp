/*
 * Computes the book's drawing factor from the size setting and the screen's filling factor.
 */
#include "book_scale.h"

#include "display_scale.h"

namespace binimus {

std::optional<double> bookSizeFactor(const book::BookSize& size, QSize devicePixels) {
    return book::displayFactorFor(size, fillingFactor(devicePixels));
}

} // namespace binimus
