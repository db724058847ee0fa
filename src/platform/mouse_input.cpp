#include "mouse_input.h"

#include <QMouseEvent>
#include <QWidget>
#include <cmath>

namespace binimus {

namespace {

int buttonCode(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftCode(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

// Qt hands a child widget its position (and the screen position) rounded to
// the nearest logical pixel; the position in the window keeps the fraction.
// Widgets lie on whole logical pixels, so the fraction of the one is the
// fraction of the other.
QPointF pointedPixel(const QMouseEvent& event) {
    const QPointF offset = event.scenePosition() - event.position();
    const QPointF whole(std::floor(offset.x() + 0.5), std::floor(offset.y() + 0.5));
    const QPointF exact = event.position() + (offset - whole);
    return {std::floor(exact.x()), std::floor(exact.y())};
}

MouseEvent controlMouseEvent(const QMouseEvent& event, MouseAction action,
                             const MouseScale& scale) {
    const QPointF p = pointedPixel(event) - QPointF(scale.insetPixels, scale.insetPixels);
    MouseEvent result;
    result.button = buttonCode(action == MouseAction::Move ? event.buttons()
                                                           : Qt::MouseButtons(event.button()));
    result.shift = shiftCode(event.modifiers());
    result.x = static_cast<float>(scale.twips ? p.x() * scale.twipsPerPixelX : p.x());
    result.y = static_cast<float>(scale.twips ? p.y() * scale.twipsPerPixelY : p.y());
    return result;
}

bool ClickTracker::released(QPointF position, QSizeF widgetSize) {
    const bool click = pressed_ && position.x() >= 0 && position.y() >= 0 &&
                       position.x() < widgetSize.width() && position.y() < widgetSize.height();
    pressed_ = false;
    return click;
}

} // namespace binimus
