/*
 * Draws a small picture of the current screen with the child's book laid over it at the chosen
 * size: a cream background covering the whole screen, a repeating colour palette on the left, a
 * tools column on the right and a page between them. setSize stores the size and asks for a
 * repaint. paintEvent measures the screen in device pixels, shrinks it into the widget, and turns
 * book pixels into widget pixels through drawnFactor times that shrink.
 */
#include "size_preview.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace binimus::parents {

namespace {

// The book's design screen, and a typical page and the side columns on it.
constexpr QSizeF DesignPixels{800, 600};
// Page and column sizes are in book pixels, the units of the 800 by 600 design; each is multiplied
// by the drawn factor and the widget scale.
constexpr QSizeF PagePixels{560, 420};
constexpr double PaletteWidth = 92;
constexpr double ToolsWidth = 96;

} // namespace

SizePreview::SizePreview(QWidget* parent) : QWidget(parent) {
    setFixedSize(160, 100);
}

void SizePreview::setSize(const book::BookSize& size) {
    size_ = size;
    update();
}

double SizePreview::drawnFactor(const book::BookSize& size, QSize screenPixels) {
    // The filling factor is the largest scale that keeps the whole design on the screen, never
    // below 1: a 1920 by 1080 screen gives min(2.4, 1.8) = 1.8, and a 640 by 480 one gives 1. When
    // displayFactorFor gives no factor for the size, the book is drawn at this filling factor.
    const double filling = std::max(1.0, std::min(screenPixels.width() / DesignPixels.width(),
                                                  screenPixels.height() / DesignPixels.height()));
    return book::displayFactorFor(size, filling).value_or(filling);
}

void SizePreview::paintEvent(QPaintEvent*) {
    // Falls back to the primary screen, and to 1920 by 1080 when no screen is known, so the
    // preview always has something to draw.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize screenPixels =
        screen ? screen->size() * screen->devicePixelRatio() : QSize(1920, 1080);
    QPainter painter(this);
    // Leaves a 4-pixel border on each side; a 160 by 100 widget and a 1920 by 1080 screen give
    // min(152/1920, 92/1080), about 0.079.
    const double scale =
        std::min((width() - 8.0) / screenPixels.width(), (height() - 8.0) / screenPixels.height());
    const QSizeF shown(screenPixels.width() * scale, screenPixels.height() * scale);
    const QRectF screenRect(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                            shown);
    painter.fillRect(screenRect, QColor(255, 246, 214));
    const double unit = drawnFactor(size_, screenPixels) * scale; // a book pixel, here
    const QRectF palette(screenRect.topLeft(), QSizeF(PaletteWidth * unit, screenRect.height()));
    const QColor swatches[] = {Qt::red,
                               QColor(255, 140, 0),
                               Qt::yellow,
                               QColor(40, 170, 40),
                               QColor(30, 90, 220),
                               QColor(150, 60, 190)};
    const double swatch = 44 * unit;
    // Swatches of 44 book pixels cycle through the six colours until the palette's height is
    // reached; the last one may run past the bottom.
    for (int i = 0; i * swatch < palette.height(); ++i)
        painter.fillRect(
            QRectF(palette.left(), palette.top() + i * swatch, palette.width(), swatch),
            swatches[i % 6]);
    const QRectF tools(screenRect.right() - ToolsWidth * unit, screenRect.top(), ToolsWidth * unit,
                       screenRect.height());
    painter.fillRect(tools, QColor(250, 220, 120));
    const QRectF middle(palette.right(), screenRect.top(), tools.left() - palette.right(),
                        screenRect.height());
    // The page sits 30 book pixels above the middle's centre. It is clipped to the middle so a
    // large factor cannot paint over the columns, and clipping is then turned off so the screen
    // frame is drawn whole.
    QRectF page(QPointF(), PagePixels * unit);
    page.moveCenter(middle.center() - QPointF(0, 30 * unit));
    painter.setClipRect(middle);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(page);
    painter.setClipping(false);
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(screenRect);
}

} // namespace binimus::parents
