#include "window.h"

#include "rounding.h"
#include "screen_metrics.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace binimus {

class WindowWidget : public QWidget {
public:
    explicit WindowWidget(Window& window) : window_(window) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        if (!window_.onPaint)
            return;
        window_.painter_ = &painter;
        window_.onPaint();
        window_.painter_ = nullptr;
    }

private:
    Window& window_;
};

Window::Window() : widget_(std::make_unique<WindowWidget>(*this)) {}

Window::~Window() = default;

QWidget* Window::widget() const {
    return widget_.get();
}

float Window::ScaleWidth() const {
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

void Window::show() {
    widget_->show();
}

void Window::hide() {
    widget_->hide();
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

void postMessageBox(const QString& text) {
    QTimer::singleShot(0, qApp, [text] {
        QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                        QMessageBox::Ok);
        box.exec();
    });
}

} // namespace binimus
