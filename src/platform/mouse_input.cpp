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

MouseEvent controlMouseEvent(const QMouseEvent& event, MouseAction action,
                             const MouseScale& scale) {
    // On an enlarged window a press falls inside a logical pixel's square; it
    // is that pixel, as a press on the design's screen would be.
    const QPointF logical(std::floor(event.position().x()), std::floor(event.position().y()));
    const QPointF p = logical - QPointF(scale.insetPixels, scale.insetPixels);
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
