#include "size_preview.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace binimus::parents {

namespace {

// The book's own size, which "design" keeps and a factor enlarges.
constexpr QSize DesignPixels{800, 600};

} // namespace

SizePreview::SizePreview(QWidget* parent) : QWidget(parent) {
    setFixedSize(160, 100);
}

void SizePreview::setSize(const book::BookSize& size) {
    size_ = size;
    update();
}

// Filling, the book takes the whole screen; otherwise the design's size times
// the factor, never more than the screen.
QSize SizePreview::bookPixels(const book::BookSize& size, QSize screenPixels) {
    const std::optional<double> factor = size.givenFactor();
    if (!factor)
        return screenPixels;
    const QSize wanted(static_cast<int>(DesignPixels.width() * *factor),
                       static_cast<int>(DesignPixels.height() * *factor));
    return wanted.boundedTo(screenPixels);
}

void SizePreview::paintEvent(QPaintEvent*) {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize screenPixels =
        screen ? screen->size() * screen->devicePixelRatio() : QSize(1920, 1080);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale =
        std::min((width() - 8.0) / screenPixels.width(), (height() - 8.0) / screenPixels.height());
    const QSizeF shownScreen(screenPixels.width() * scale, screenPixels.height() * scale);
    const QRectF screenRect(
        QPointF((width() - shownScreen.width()) / 2, (height() - shownScreen.height()) / 2),
        shownScreen);
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    painter.setBrush(QColor(40, 44, 52));
    painter.drawRoundedRect(screenRect, 3, 3);
    const QSize book = bookPixels(size_, screenPixels);
    const QSizeF shownBook(book.width() * scale, book.height() * scale);
    const QRectF bookRect(screenRect.center() - QPointF(shownBook.width(), shownBook.height()) / 2,
                          shownBook);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 236, 150));
    painter.drawRect(bookRect);
    // A page in the middle of the book, as the child sees it.
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRectF(bookRect.x() + bookRect.width() * 0.18,
                            bookRect.y() + bookRect.height() * 0.1, bookRect.width() * 0.55,
                            bookRect.height() * 0.6));
}

} // namespace binimus::parents
