#include "image_box.h"

#include "picture_box_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace binimus {

class ImageBoxWidget : public QWidget {
public:
    ImageBoxWidget(QWidget* parent, ImageBox& box) : QWidget(parent), box_(box) {
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (box_.picture_.isNull())
            return;
        QPainter painter(this);
        if (box_.stretch_) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(rect(), box_.picture_);
        } else {
            painter.drawImage(0, 0, box_.picture_);
        }
    }
    void mousePressEvent(QMouseEvent*) override { pressed_ = true; }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (pressed_ && rect().contains(event->position().toPoint()) && box_.onClick)
            box_.onClick();
        pressed_ = false;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!box_.onMouseMove)
            return;
        MouseEvent e;
        e.button = mouseButtonsCode(event->buttons());
        e.shift = shiftCode(event->modifiers());
        e.x = static_cast<float>(event->position().x() * box_.twipsPerPixelX());
        e.y = static_cast<float>(event->position().y() * box_.twipsPerPixelY());
        box_.onMouseMove(e);
    }

private:
    ImageBox& box_;
    bool pressed_ = false;
};

ImageBox::ImageBox(Container parent)
    : Control(new ImageBoxWidget(parent.area, *this), parent.control),
      view_(static_cast<ImageBoxWidget*>(widget())) {}

void ImageBox::setPicture(const QImage& picture) {
    picture_ = picture;
    if (!stretch_ && !picture_.isNull())
        setSizeFromPixels(picture_.size());
    view_->update();
}

void ImageBox::setStretch(bool on) {
    stretch_ = on;
    if (!stretch_ && !picture_.isNull())
        setSizeFromPixels(picture_.size());
    view_->update();
}

} // namespace binimus
