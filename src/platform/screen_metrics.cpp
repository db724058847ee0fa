/*
 * Converts the primary screen's logical dots per inch into twips per pixel, and its pixel size
 * into twips.
 */
#include "screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace binimus {

ScreenMetrics currentScreen() {
    ScreenMetrics metrics;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the default values are returned.
    if (!screen)
        return metrics;
    // At 96 dpi this gives 15 twips per pixel.
    metrics.twipsPerPixelX = 1440.0 / screen->logicalDotsPerInchX();
    metrics.twipsPerPixelY = 1440.0 / screen->logicalDotsPerInchY();
    metrics.width = screen->geometry().width() * metrics.twipsPerPixelX;
    metrics.height = screen->geometry().height() * metrics.twipsPerPixelY;
    return metrics;
}

} // namespace binimus
