#include "book_layout.h"
#include "form1.h"
#include "picture_file.h"
#include "platform_error.h"
#include "rounding.h"
#include "screen_metrics.h"

namespace binimus {

void Form1::Form_Paint() {
    TileBackground(programFolder_ + book::layout::BackgroundTileFile);
}

// Covers the window's surface with the background picture, row by row from
// the top. A tile that starts exactly on the right or bottom edge is drawn too.
void Form1::TileBackground(const QString& path) {
    try {
        if (TileCache.picture.isNull()) {
            const QImage picture = loadPicture(path);
            const ScreenMetrics screen = currentScreen();
            TileCache.tileWidth =
                static_cast<std::int32_t>(roundHalfEven(picture.width() * screen.twipsPerPixelX));
            TileCache.tileHeight =
                static_cast<std::int32_t>(roundHalfEven(picture.height() * screen.twipsPerPixelY));
            TileCache.picture = picture;
        }
        const long height = roundHalfEven(window_.ScaleHeight());
        for (long y = 0; y <= height; y += TileCache.tileHeight) {
            const long width = roundHalfEven(window_.ScaleWidth());
            for (long x = 0; x <= width; x += TileCache.tileWidth)
                window_.PaintPicture(TileCache.picture, static_cast<float>(x),
                                     static_cast<float>(y), static_cast<float>(TileCache.tileWidth),
                                     static_cast<float>(TileCache.tileHeight));
        }
    } catch (const PlatformError& error) {
        // Told once per run: the message box itself makes the window repaint.
        if (backgroundMessageShown_)
            return;
        backgroundMessageShown_ = true;
        showMessage_(QStringLiteral("No encuentro la imagen de fondo \r\nERROR: ") +
                     error.description());
    }
}

} // namespace binimus
