#pragma once

#include "mouse_event.h"

#include <QPointF>
#include <QSizeF>
#include <Qt>

class QMouseEvent;

namespace binimus {

// How a control measures the pointer: the border its inner area starts
// after (pixels), and its scale (twips, with the screen's factors, or pixels).
struct MouseScale {
    int insetPixels = 0;
    bool twips = true;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
};

enum class MouseAction { Press, Move, Release };

// The logical pixel of the widget that the pointer is on: on an enlarged
// window a position falls inside a logical pixel's square and is that pixel,
// as a press on the design's screen would be.
QPointF pointedPixel(const QMouseEvent& event);

// The control's event for a Qt mouse event: the position in the control's
// scale relative to its inner area; on a press or release the button that
// changed, on a move the buttons held; the shift keys.
MouseEvent controlMouseEvent(const QMouseEvent& event, MouseAction action, const MouseScale& scale);

// Turns presses and releases on one widget into clicks: a click is a press
// and a release of the same control with the pointer still on it.
class ClickTracker {
public:
    void pressed() { pressed_ = true; }
    // Whether the release at this point of a widget of this size completes a click.
    bool released(QPointF position, QSizeF widgetSize);

private:
    bool pressed_ = false;
};

} // namespace binimus
