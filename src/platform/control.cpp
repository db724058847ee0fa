/*
 * Keeps each control's position and size in twips and derives its widget's pixel geometry from
 * them. Every position or size setter stores twips and then calls applyGeometry. That divides by
 * the screen's twips per pixel, rounds, and shifts the position by the containing control's inset.
 * The widget is held through QPointer, so later changes first check that it still exists.
 */
#include "control.h"

#include "platform_error.h"
#include "rounding.h"
#include "screen_metrics.h"
#include "widget_access.h"
#include "window.h"

#include <QWidget>

namespace binimus {

Container::Container(Window& window) : area(window.widget()) {}

// A control's children lie in its widget and are offset by its innerInsetPixels; a window's
// children have no inset.
Container::Container(Control& owner) : area(owner.widget()), control(&owner) {}

QWidget* Control::widget() const {
    return widget_;
}

QWidget* widgetOf(const Control& control) {
    return control.widget();
}

QWidget* widgetOf(const Window& window) {
    return window.widget();
}

Container containerOn(QWidget* widget) {
    return Container(widget);
}

Control::Control(QWidget* widget, const Control* container)
    : widget_(widget), container_(container) {
    // Nothing shows until the twips are set: the widget starts empty at the origin.
    widget_->setGeometry(0, 0, 0, 0);
}

Control::~Control() {
    // The widget belongs to its Qt parent, but it must not outlive the control
    // whose state it shows; QPointer knows whether the parent took it already.
    delete widget_.data();
}

double Control::twipsPerPixelX() const {
    return currentScreen().twipsPerPixelX;
}
double Control::twipsPerPixelY() const {
    return currentScreen().twipsPerPixelY;
}

void Control::setLeft(float twips) {
    left_ = twips;
    applyGeometry();
}

void Control::setTop(float twips) {
    top_ = twips;
    applyGeometry();
}

void Control::setWidth(float twips) {
    if (twips < 0)
        throw PlatformError(QStringLiteral("Invalid property value"));
    width_ = twips;
    applyGeometry();
    // sizeChanged runs after applyGeometry, so a subclass already sees the new pixel size.
    sizeChanged();
}

void Control::setHeight(float twips) {
    if (twips < 0)
        throw PlatformError(QStringLiteral("Invalid property value"));
    height_ = twips;
    applyGeometry();
    sizeChanged();
}

void Control::setVisible(bool visible) {
    visible_ = visible;
    if (widget_)
        widget_->setVisible(visible);
}

void Control::setMouseIcon(const QCursor& icon) {
    mouseIcon_ = icon;
    applyPointer();
}

void Control::setMousePointer(MousePointer pointer) {
    mousePointer_ = pointer;
    applyPointer();
}

void Control::applyPointer() {
    if (!widget_)
        return;
    switch (mousePointer_) {
    case MousePointer::Default:
        widget_->unsetCursor();
        break;
    case MousePointer::Hourglass:
        widget_->setCursor(Qt::WaitCursor);
        break;
    // The custom picture shows only while the pointer kind is Custom; setMouseIcon reapplies the
    // pointer, so a changed icon takes effect at once.
    case MousePointer::Custom:
        widget_->setCursor(mouseIcon_);
        break;
    }
}

void Control::bringToFront() {
    if (widget_)
        widget_->raise();
}

void Control::sendToBack() {
    if (widget_)
        widget_->lower();
}

double Control::largestWidth() const {
    return QWIDGETSIZE_MAX * twipsPerPixelX();
}

double Control::largestHeight() const {
    return QWIDGETSIZE_MAX * twipsPerPixelY();
}

void Control::setSizeFromPixels(QSize pixels) {
    // Example: a 32 by 16 pixel frame at 15 twips per pixel becomes 480 by 240 twips.
    width_ = static_cast<float>(pixels.width() * twipsPerPixelX());
    height_ = static_cast<float>(pixels.height() * twipsPerPixelY());
    applyGeometry();
    sizeChanged();
}

void Control::applyGeometry() {
    if (!widget_)
        return;
    const double tx = twipsPerPixelX();
    const double ty = twipsPerPixelY();
    const int inset = container_ ? container_->innerInsetPixels() : 0;
    // The inset moves the position only, never the size: a left_ of 1500 twips at 15 twips per
    // pixel with an inset of 2 gives x 102.
    const long x = roundHalfEven(left_ / tx) + inset;
    const long y = roundHalfEven(top_ / ty) + inset;
    const long w = roundHalfEven(width_ / tx);
    const long h = roundHalfEven(height_ / ty);
    widget_->setGeometry(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                         static_cast<int>(h));
}

} // namespace binimus
