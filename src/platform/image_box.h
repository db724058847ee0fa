#pragma once

#include "control.h"
#include "mouse_event.h"

#include <QImage>
#include <functional>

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
    // A larger drawing of the same picture (devicePixelRatio 2 or 3), painted
    // in its place on an enlarged screen; made once the picture has been
    // shown, so that it never holds up a window's first frame. A new
    // picture drops it.
    void setSharpPicture(std::function<QImage()> makeLarger);
    const QImage& SharpPicture() const { return sharp_; }
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);

    ClickHandler onClick;
    MouseHandler onMouseMove;

private:
    friend class ImageBoxWidget;
    ImageBoxWidget* view_;
    void makeSharpPicture();

    QImage picture_;
    QImage sharp_;
    std::function<QImage()> makeSharp_;
    bool stretch_ = false;
};

} // namespace binimus
