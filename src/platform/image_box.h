#pragma once

#include "control.h"
#include "mouse_event.h"

#include <QImage>

namespace binimus {

class ImageBoxWidget;

// An image control: shows a picture at its own size, or stretched to the
// control when Stretch is on. Clicks and pointer moves are reported.
class ImageBox : public Control {
public:
    explicit ImageBox(Container parent);

    const QImage& Picture() const { return picture_; }
    // Without Stretch the control takes the picture's size.
    void setPicture(const QImage& picture);
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);

    ClickHandler onClick;
    MouseHandler onMouseMove;

private:
    friend class ImageBoxWidget;
    ImageBoxWidget* view_;
    QImage picture_;
    bool stretch_ = false;
};

} // namespace binimus
