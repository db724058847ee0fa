#pragma once

#include "book_settings.h"

#include <QSize>
#include <optional>

namespace binimus {

// The factor to draw the book at for the parent's size setting on a screen of
// these device pixels: none when the book fills the screen (the display scale
// decides), else the setting's factor, never beyond filling the screen, moved
// by less than a device pixel across the screen where that makes whole
// logical pixels cover it exactly, as the filling factor does.
std::optional<double> bookSizeFactor(const book::BookSize& size, QSize devicePixels);

} // namespace binimus
