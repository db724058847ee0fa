/*
 * Wraps a QWidget in a window measured in twips: every place and size passes through the current
 * screen's twips per pixel, and halves round to even when pixels are set. The private WindowWidget
 * forwards paint and close events to the Window's onPaint and onClose callbacks. Only during
 * onPaint does the Window hold the live painter and the repainted rectangle, which PaintPicture,
 * PaintPictureTiled and PaintArea read. The keyboard grab is asked for lazily at paint time, and
 * unload hides at once but frees the native surface on a later turn of the event loop.
 */
#include "window.h"

#include "rounding.h"
#include "screen_metrics.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace binimus {

// Shares state with its Window through friendship: it writes painter_ and paintArea_ directly, and
// the Window reads and writes its two keyboard flags.
class WindowWidget : public QWidget {
public:
    explicit WindowWidget(Window& window) : window_(window) {
        // paintEvent fills its whole rectangle with the background itself, so Qt need not erase it
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // holdsKeyboard is the wish and keyboardHeld is whether the system granted it; they differ
    // until a paint after showing succeeds.
    bool holdsKeyboard = false;
    bool keyboardHeld = false;

    // Gives back the native window and its drawing surface while hidden.
    void releaseSurface() {
        // Checked again because this runs later: if the window was shown again in between, its
        // surface is kept.
        if (!isVisible())
            destroy();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        holdKeyboardOnceShown();
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().window());
        if (!window_.onPaint)
            return;
        // The painter lives in this stack frame, so it is published only while onPaint runs and
        // cleared afterwards; once painter_ is null again, PaintPicture and PaintPictureTiled
        // return without drawing.
        window_.painter_ = &painter;
        window_.paintArea_ = event->rect();
        window_.onPaint();
        window_.painter_ = nullptr;
        window_.paintArea_ = QRect();
    }

    void closeEvent(QCloseEvent* event) override {
        if (window_.onClose)
            window_.onClose();
        event->accept();
    }

    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        keyboardHeld = false; // the system lets go of a hidden window's grab
    }

private:
    // The system grants the keyboard only to a window on the screen: asked
    // at each paint until it is granted.
    void holdKeyboardOnceShown() {
        if (!holdsKeyboard || keyboardHeld || !windowHandle())
            return;
        // A refused grab leaves keyboardHeld false, so the next paint asks again.
        keyboardHeld = windowHandle()->setKeyboardGrabEnabled(true);
    }

    Window& window_;
};

Window::Window() : widget_(std::make_unique<WindowWidget>(*this)) {}

Window::~Window() = default;

QWidget* Window::widget() const {
    return widget_.get();
}

float Window::ScaleWidth() const {
    // Inner pixels times twips a pixel: 100 pixels on a 12-twip screen give 1200.
    return static_cast<float>(widget_->width() * currentScreen().twipsPerPixelX);
}

float Window::ScaleHeight() const {
    return static_cast<float>(widget_->height() * currentScreen().twipsPerPixelY);
}

float Window::Left() const {
    return static_cast<float>(widget_->frameGeometry().x() * currentScreen().twipsPerPixelX);
}

float Window::Top() const {
    return static_cast<float>(widget_->frameGeometry().y() * currentScreen().twipsPerPixelY);
}

float Window::Width() const {
    return static_cast<float>(widget_->frameGeometry().width() * currentScreen().twipsPerPixelX);
}

float Window::Height() const {
    return static_cast<float>(widget_->frameGeometry().height() * currentScreen().twipsPerPixelY);
}

// A top-level widget's position is that of its frame, as Left and Top are.
void Window::setLeft(float twips) {
    // Halves go to even: 606 twips on a 12-twip screen are 50.5 pixels and place the frame at 50.
    const long x = roundHalfEven(twips / currentScreen().twipsPerPixelX);
    widget_->move(static_cast<int>(x), widget_->frameGeometry().y());
}

void Window::setTop(float twips) {
    const long y = roundHalfEven(twips / currentScreen().twipsPerPixelY);
    widget_->move(widget_->frameGeometry().x(), static_cast<int>(y));
}

Colour Window::BackColor() const {
    return fromQRgb(widget_->palette().color(QPalette::Window).rgb());
}

void Window::setBackColor(Colour colour) {
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(toQRgb(colour)));
    widget_->setPalette(palette);
    widget_->update();
}

void Window::setIcon(const QImage& icon) {
    widget_->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

void Window::setClientSize(float width, float height) {
    const ScreenMetrics screen = currentScreen();
    widget_->resize(static_cast<int>(roundHalfEven(width / screen.twipsPerPixelX)),
                    static_cast<int>(roundHalfEven(height / screen.twipsPerPixelY)));
}

void Window::setCaption(const QString& caption) {
    widget_->setWindowTitle(caption);
}

void Window::showFillingScreen() {
    // Without a window manager a full-screen request does not resize the
    // window, so it is given the screen's geometry first.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        widget_->setGeometry(screen->geometry());
    widget_->showFullScreen();
}

void Window::setHoldsKeyboard(bool holds) {
    widget_->holdsKeyboard = holds;
    // Only a grab the system actually granted is released.
    if (!holds && widget_->keyboardHeld && widget_->windowHandle()) {
        widget_->windowHandle()->setKeyboardGrabEnabled(false);
        widget_->keyboardHeld = false;
    }
}

bool Window::holdsKeyboard() const {
    return widget_->holdsKeyboard;
}

bool Window::keyboardHeld() const {
    return widget_->keyboardHeld;
}

void Window::show() {
    widget_->show();
}

void Window::hide() {
    widget_->hide();
}

void Window::unload() {
    widget_->hide();
    // Posted with the widget as context, so the call is dropped if the widget is gone by then.
    QTimer::singleShot(0, widget_.get(), [widget = widget_.get()] { widget->releaseSurface(); });
}

bool Window::isVisible() const {
    return widget_->isVisible();
}

void Window::close() {
    widget_->close();
}

void Window::PaintPicture(const QImage& picture, float x, float y, float width, float height) {
    if (!painter_)
        return;
    const ScreenMetrics screen = currentScreen();
    const QRectF target(x / screen.twipsPerPixelX, y / screen.twipsPerPixelY,
                        width / screen.twipsPerPixelX, height / screen.twipsPerPixelY);
    painter_->drawImage(target, picture);
}

void Window::PaintPictureTiled(const QImage& picture, float x, float y, float width, float height,
                               long columns, long rows) {
    // Nothing is drawn outside onPaint, for a null picture, or for an empty block.
    if (!painter_ || picture.isNull() || columns <= 0 || rows <= 0)
        return;
    const ScreenMetrics screen = currentScreen();
    const QSizeF tile(width / screen.twipsPerPixelX, height / screen.twipsPerPixelY);
    // Rounded to nearest: 600 x 450 twips on a 12-twip screen give 50 x 38 pixels, as 37.5 rounds
    // up.
    const QSize tilePixels(static_cast<int>(std::lround(tile.width())),
                           static_cast<int>(std::lround(tile.height())));
    // A tile rounding to zero pixels in either direction would tile nothing.
    if (tilePixels.isEmpty())
        return;
    // A larger drawing of the tile (devicePixelRatio above 1) is tiled at
    // its logical size, its own pixels on the screen's.
    const qint64 key = picture.cacheKey();
    // Rebuilt only when another picture comes or the tile size changes; otherwise every repaint
    // reuses the cached pixmap.
    if (key != tileKey_ || tile_.deviceIndependentSize().toSize() != tilePixels) {
        // Already at the tile's logical size: used unscaled, keeping its own device pixel ratio.
        if (picture.deviceIndependentSize().toSize() == tilePixels) {
            tile_ = QPixmap::fromImage(picture);
        } else {
            QImage plain = picture;
            // With the ratio reset, scaled() sizes real pixels, so the pixmap's logical size
            // equals tilePixels and the check above matches next time.
            plain.setDevicePixelRatio(1);
            tile_ = QPixmap::fromImage(
                plain.scaled(tilePixels, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
        tileKey_ = key;
    }
    const QRectF block(x / screen.twipsPerPixelX, y / screen.twipsPerPixelY,
                       tile.width() * static_cast<double>(columns),
                       tile.height() * static_cast<double>(rows));
    // The tiling keeps its origin at the block's corner, wherever the
    // repainted part of it starts.
    const QRectF shown = block.intersected(QRectF(paintArea_));
    if (!shown.isEmpty())
        painter_->drawTiledPixmap(shown, tile_, shown.topLeft() - block.topLeft());
}

QRectF Window::PaintArea() const {
    const ScreenMetrics screen = currentScreen();
    // Outside onPaint paintArea_ is an empty QRect, so this gives a zero-sized rectangle.
    return QRectF(paintArea_.x() * screen.twipsPerPixelX, paintArea_.y() * screen.twipsPerPixelY,
                  paintArea_.width() * screen.twipsPerPixelX,
                  paintArea_.height() * screen.twipsPerPixelY);
}

void postMessageBox(const QString& text) {
    // The text is captured by value, and the box runs its own nested event loop once the current
    // event has returned.
    QTimer::singleShot(0, qApp, [text] {
        QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                        QMessageBox::Ok);
        box.exec();
    });
}

} // namespace binimus
