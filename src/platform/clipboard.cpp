/*
 * Reaches the application clipboard; each call does nothing when QGuiApplication::clipboard()
 * returns null.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace binimus {

void clearClipboard() {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
}

void putImageOnClipboard(const QImage& image) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image);
}

} // namespace binimus
