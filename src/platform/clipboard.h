/*
 * Declares the clipboard calls: emptying it and placing an image on it.
 */
#pragma once

#include <QImage>

namespace binimus {

void clearClipboard();
void putImageOnClipboard(const QImage& image);

} // namespace binimus
