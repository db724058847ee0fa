/*
 * Draws a picture button with a private widget derived from QAbstractButton, which reads the
 * PictureButton's fields directly through friendship. Each PictureButton setter only stores its
 * value and asks the widget to repaint, and paintEvent then reads the current values. Qt's clicked
 * signal, sent for a press and release on the button, is passed on to onClick.
 */
#include "picture_button.h"

#include "enlarged_picture.h"

#include <QAbstractButton>
#include <QPainter>
#include <QWidget>

namespace binimus {

class PictureButtonWidget : public QAbstractButton {
public:
    PictureButtonWidget(QWidget* parent, PictureButton& button)
        : QAbstractButton(parent), button_(button) {
        // The button never takes keyboard focus, so clicking it leaves focus where it was.
        setFocusPolicy(Qt::NoFocus);
        connect(this, &QAbstractButton::clicked, this, [this] {
            // onClick may be empty, so it is checked before it is called.
            if (button_.onClick)
                button_.onClick();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = rect();
        painter.fillRect(area, QColor::fromRgb(toQRgb(button_.backColor_)));
        const bool down = isDown();
        if (!button_.picture_.isNull()) {
            const QSize size = button_.picture_.size();
            // The picture is centred and shifted one pixel right and down while held. For example,
            // a 40x30 area and a 32x16 picture give an origin of (4, 7), or (5, 8) while down.
            const QPoint origin((area.width() - size.width()) / 2 + (down ? 1 : 0),
                                (area.height() - size.height()) / 2 + (down ? 1 : 0));
            // With no larger drawing set, the picture itself is drawn through drawEnlarged.
            // Otherwise the larger image is smoothed into the same rectangle.
            if (button_.sharp_.isNull()) {
                drawEnlarged(painter, QRect(origin, size), button_.picture_,
                             button_.picture_.rect());
            } else {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(QRect(origin, size), button_.sharp_);
            }
        }
        // A raised bevel that sinks while the button is held down.
        const QColor light = down ? QColor(64, 64, 64) : QColor(255, 255, 255);
        // The light and dark colours swap while the button is down, which makes the raised bevel
        // look sunk. The bevel is drawn after the picture, so it stays on top.
        const QColor dark = down ? QColor(255, 255, 255) : QColor(64, 64, 64);
        painter.setPen(light);
        painter.drawLine(0, 0, area.width() - 1, 0);
        painter.drawLine(0, 0, 0, area.height() - 1);
        painter.setPen(dark);
        // Width - 1 and height - 1 are the last column and row inside rect().
        painter.drawLine(0, area.height() - 1, area.width() - 1, area.height() - 1);
        painter.drawLine(area.width() - 1, 0, area.width() - 1, area.height() - 1);
    }

private:
    PictureButton& button_;
};

PictureButton::PictureButton(Container parent)
    : Control(new PictureButtonWidget(parent.area, *this), parent.control),
      view_(static_cast<PictureButtonWidget*>(widget())) {}

void PictureButton::setPicture(const QImage& picture) {
    // update() only schedules a repaint, so several setter calls in a row repaint once.
    picture_ = picture;
    view_->update();
}

void PictureButton::setSharpPicture(const QImage& larger) {
    sharp_ = larger;
    view_->update();
}

void PictureButton::setBackColor(Colour colour) {
    backColor_ = colour;
    view_->update();
}

} // namespace binimus
