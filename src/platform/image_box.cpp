/*
 * Shows one picture in a widget, at its own pixel size or stretched over the control, and turns
 * presses, releases and moves into the control's click and move handlers. As a friend, the widget
 * reads the box's fields directly; each setter changes them and asks for a repaint. A larger
 * drawing is made lazily from a stored maker after the picture has first been painted, and it then
 * takes the picture's place in painting.
 */
#include "image_box.h"

#include "enlarged_picture.h"
#include "mouse_input.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <utility>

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
        // Queued rather than called, so this frame shows the picture first; makeSharpPicture
        // empties the maker, so later paints queue nothing more.
        if (box_.makeSharp_)
            QTimer::singleShot(0, this, [this] { box_.makeSharpPicture(); });
        QPainter painter(this);
        const QRect shown = box_.stretch_ ? rect() : box_.picture_.rect();
        if (box_.makeSharp_ && !box_.stretch_) {
            // Shown for a moment only, until its larger drawing is read:
            // the quickest enlargement will do.
            painter.drawImage(shown, box_.picture_);
        } else if (box_.stretch_ || !box_.sharp_.isNull()) {
            // Stretching, or a larger drawing, is smoothed; only the plain picture at its own size
            // goes through drawEnlarged.
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(shown, box_.sharp_.isNull() ? box_.picture_ : box_.sharp_);
        } else {
            drawEnlarged(painter, shown, box_.picture_, box_.picture_.rect());
        }
    }
    void mousePressEvent(QMouseEvent*) override { clicks_.pressed(); }
    // The second press of a double-click is no press: it makes no click.
    void mouseDoubleClickEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (clicks_.released(event->position(), size()) && box_.onClick)
            box_.onClick();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (box_.onMouseMove)
            box_.onMouseMove(
                controlMouseEvent(*event, MouseAction::Move,
                                  {0, true, box_.twipsPerPixelX(), box_.twipsPerPixelY()}));
    }

private:
    ImageBox& box_;
    ClickTracker clicks_;
};

ImageBox::ImageBox(Container parent)
    : Control(new ImageBoxWidget(parent.area, *this), parent.control),
      view_(static_cast<ImageBoxWidget*>(widget())) {}

void ImageBox::setPicture(const QImage& picture) {
    picture_ = picture;
    sharp_ = QImage();
    makeSharp_ = nullptr;
    if (!stretch_ && !picture_.isNull())
        setSizeFromPixels(picture_.size());
    view_->update();
}

void ImageBox::setSharpPicture(std::function<QImage()> makeLarger) {
    sharp_ = QImage();
    makeSharp_ = std::move(makeLarger);
    view_->update();
}

void ImageBox::makeSharpPicture() {
    if (!makeSharp_)
        return;
    sharp_ = std::exchange(makeSharp_, nullptr)();
    if (!sharp_.isNull())
        view_->update();
}

void ImageBox::setStretch(bool on) {
    stretch_ = on;
    if (!stretch_ && !picture_.isNull())
        setSizeFromPixels(picture_.size());
    view_->update();
}

} // namespace binimus
