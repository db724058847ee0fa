#pragma once

#include "mouse_input.h"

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
    MouseScale scale() const;
    PictureBox& box_;
    ClickTracker clicks_;
};

} // namespace binimus
