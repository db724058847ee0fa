#pragma once

#include "colour.h"
#include "control.h"
#include "mouse_event.h"

#include <QImage>

namespace binimus {

class PictureButtonWidget;

// A graphical command button: a picture centred on a background colour, no
// caption. A click is reported when the button is pressed and released on it.
class PictureButton : public Control {
public:
    explicit PictureButton(Container parent);

    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    // The same picture drawn larger (its device pixel ratio says how much),
    // shown in the picture's place on an enlarged screen.
    void setSharpPicture(const QImage& larger);
    Colour BackColor() const { return backColor_; }
    void setBackColor(Colour colour);

    ClickHandler onClick;

private:
    friend class PictureButtonWidget;
    PictureButtonWidget* view_;
    QImage picture_;
    QImage sharp_;
    Colour backColor_ = 0xF0F0F0;
};

} // namespace binimus
