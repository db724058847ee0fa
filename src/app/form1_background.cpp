#include "background_tiles.h"
#include "book_layout.h"
#include "display_scale.h"
#include "form1.h"
#include "picture_file.h"
#include "platform_error.h"
#include "rounding.h"
#include "screen_metrics.h"

namespace binimus {

void Form1::Form_Paint() {
    TileBackground(contentPath(book::layout::BackgroundTileFile));
}

// Covers the window's surface with the background picture, tiled from the
// top-left corner row by row. A tile that starts exactly on the right or
// bottom edge belongs to the tiling too. Only the tiles that meet the area
// being repainted are drawn: an animation frame repaints a few tiles, not
// the whole window.
namespace {

// On an enlarged screen, the tile's larger drawing beside it ("fondo@2x.gif")
// when there is one of exactly that many times its size; else the tile.
QImage sharpTile(const QString& path, const QImage& tile) {
    const int scale = sharpPictureScale();
    if (scale <= 1)
        return tile;
    try {
        QImage larger = loadPicture(sharpPictureFile(path, scale));
        if (larger.size() != tile.size() * scale)
            return tile;
        larger.setDevicePixelRatio(scale);
        return larger;
    } catch (const PlatformError&) {
        return tile;
    }
}

} // namespace

void Form1::TileBackground(const QString& path) {
    try {
        if (TileCache.picture.isNull()) {
            const QImage picture = loadPicture(path);
            const ScreenMetrics screen = currentScreen();
            TileCache.tileWidth =
                static_cast<std::int32_t>(roundHalfEven(picture.width() * screen.twipsPerPixelX));
            TileCache.tileHeight =
                static_cast<std::int32_t>(roundHalfEven(picture.height() * screen.twipsPerPixelY));
            TileCache.picture = sharpTile(path, picture);
        }
        const long width = roundHalfEven(window_.ScaleWidth());
        const long height = roundHalfEven(window_.ScaleHeight());
        const long tileWidth = TileCache.tileWidth;
        const long tileHeight = TileCache.tileHeight;
        const background::TileBlock tiles =
            background::tilesMeeting(window_.PaintArea(), width, height, tileWidth, tileHeight);
        window_.PaintPictureTiled(
            TileCache.picture, static_cast<float>(tiles.firstColumn * tileWidth),
            static_cast<float>(tiles.firstRow * tileHeight), static_cast<float>(tileWidth),
            static_cast<float>(tileHeight), tiles.columns(), tiles.rows());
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
