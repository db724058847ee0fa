#pragma once

#include "mouse_event.h"

#include <QWidget>

namespace binimus {

class PictureBox;

// The widget of a picture box: paints its border, persistent image and
// overlay, and turns Qt mouse events into the box's events.
class PictureBoxWidget : public QWidget {
    Q_OBJECT
public:
    PictureBoxWidget(QWidget* parent, PictureBox& box);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    MouseEvent translate(const QMouseEvent& event) const;
    PictureBox& box_;
    bool pressedInside_ = false;
};

// Button and shift-state codes of a Qt mouse event.
int mouseButtonCode(Qt::MouseButton button);
int mouseButtonsCode(Qt::MouseButtons buttons);
int shiftCode(Qt::KeyboardModifiers modifiers);

} // namespace binimus
