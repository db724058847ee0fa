#pragma once

#include "book_settings.h"

#include <QSize>
#include <optional>

namespace binimus {

// The factor to draw the book at for the parent's size setting on a screen of
// these device pixels: none when the book fills the screen (the display scale
// decides), else the setting's factor, never beyond filling the screen. The
// display scale nudges it, as it does the filling factor, so that whole
// logical pixels cover the screen exactly.
std::optional<double> bookSizeFactor(const book::BookSize& size, QSize devicePixels);

} // namespace binimus
