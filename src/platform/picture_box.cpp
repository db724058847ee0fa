#include "picture_box.h"

#include "picture_box_widget.h"
#include "rounding.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace binimus {

namespace {

int borderPixels(BorderStyle border) {
    switch (border) {
    case BorderStyle::None:
        return 0;
    case BorderStyle::Single:
        return 1;
    case BorderStyle::Sunken:
        return 2;
    }
    return 0;
}

} // namespace

PictureBox::PictureBox(Container parent, BorderStyle border)
    : Control(new PictureBoxWidget(parent.area, *this), parent.control),
      view_(static_cast<PictureBoxWidget*>(widget())), border_(border) {}

PictureBox::~PictureBox() = default;

int PictureBox::innerInsetPixels() const {
    return borderPixels(border_);
}

QSize PictureBox::innerSizePixels() const {
    const int inset = 2 * borderPixels(border_);
    const long w = roundHalfEven(Width() / twipsPerPixelX()) - inset;
    const long h = roundHalfEven(Height() / twipsPerPixelY()) - inset;
    return {static_cast<int>(w < 0 ? 0 : w), static_cast<int>(h < 0 ? 0 : h)};
}

float PictureBox::ScaleWidth() const {
    const int w = innerSizePixels().width();
    return static_cast<float>(scaleMode_ == ScaleMode::Twips ? w * twipsPerPixelX() : w);
}

float PictureBox::ScaleHeight() const {
    const int h = innerSizePixels().height();
    return static_cast<float>(scaleMode_ == ScaleMode::Twips ? h * twipsPerPixelY() : h);
}

void PictureBox::setAutoSize(bool on) {
    autoSize_ = on;
    if (on && !picture_.isNull())
        setSizeFromPixels(picture_.size() + QSize(2, 2) * borderPixels(border_));
}

void PictureBox::sizeChanged() {
    // The persistent image always covers the inner area: growing uncovers
    // the box's picture where it reaches and the background colour beyond,
    // shrinking crops.
    const QSize size = innerSizePixels();
    if (image_.size() == size)
        return;
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(toQRgb(backColor_));
    if (!grown.isNull()) {
        QPainter painter(&grown);
        if (!picture_.isNull())
            painter.drawImage(0, 0, picture_);
        if (!image_.isNull())
            painter.drawImage(0, 0, image_);
    }
    image_ = std::move(grown);
    // Screen-only drawing does not survive a change of size.
    dropOverlay();
    view_->update();
}

void PictureBox::setBackColor(Colour colour) {
    backColor_ = colour;
    image_.fill(toQRgb(backColor_));
    if (!picture_.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture_);
    }
    dropOverlay();
    view_->update();
}

void PictureBox::dropOverlay() {
    overlay_ = QImage();
    overlayDirty_ = QRect();
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    dropOverlay();
    if (autoSize_ && !picture_.isNull())
        setSizeFromPixels(picture_.size() + QSize(2, 2) * borderPixels(border_));
    image_.fill(toQRgb(backColor_));
    if (!picture_.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture_);
    }
    view_->update();
}

void PictureBox::imageChanged(const QRect& pixels) {
    view_->update(pixels.translated(innerInsetPixels(), innerInsetPixels()));
}

// Wipes only what was drawn on the screen layer since the last refresh, so
// a rubber band or a pencil stroke costs work in proportion to its size.
void PictureBox::Refresh() {
    if (overlayDirty_.isEmpty())
        return;
    QPainter painter(&overlay_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(overlayDirty_, Qt::transparent);
    imageChanged(overlayDirty_);
    overlayDirty_ = QRect();
}

QPointF PictureBox::toPixels(float x, float y) const {
    if (scaleMode_ == ScaleMode::Pixels)
        return {x, y};
    return {x / twipsPerPixelX(), y / twipsPerPixelY()};
}

double PictureBox::toPixelsX(float length) const {
    return scaleMode_ == ScaleMode::Pixels ? length : length / twipsPerPixelX();
}

QImage& PictureBox::drawingLayer() {
    if (autoRedraw_)
        return image_;
    if (overlay_.isNull()) {
        overlay_ = QImage(image_.size(), QImage::Format_ARGB32_Premultiplied);
        overlay_.fill(Qt::transparent);
    }
    return overlay_;
}

void PictureBox::drew(const QRectF& pixels) {
    const int margin = drawWidth_ + 2;
    const QRect touched = pixels.toAlignedRect()
                              .adjusted(-margin, -margin, margin, margin)
                              .intersected(QRect(QPoint(0, 0), image_.size()));
    if (!autoRedraw_)
        overlayDirty_ |= touched;
    imageChanged(touched);
}

void PictureBox::Line(float x1, float y1, float x2, float y2, Colour colour) {
    QImage& layer = drawingLayer();
    if (layer.isNull())
        return;
    const QPointF a = toPixels(x1, y1);
    const QPointF b = toPixels(x2, y2);
    QPainter painter(&layer);
    painter.setPen(QPen(QColor::fromRgb(toQRgb(colour)), drawWidth_, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.drawLine(a, b);
    drew(QRectF(a, b).normalized());
}

void PictureBox::Circle(float x, float y, float radius, Colour colour) {
    QImage& layer = drawingLayer();
    if (layer.isNull())
        return;
    const QPointF centre = toPixels(x, y);
    const double r = toPixelsX(radius);
    QPainter painter(&layer);
    painter.setPen(QPen(QColor::fromRgb(toQRgb(colour)), drawWidth_));
    if (fillStyle_ == FillStyle::Solid)
        painter.setBrush(QColor::fromRgb(toQRgb(fillColor_)));
    painter.drawEllipse(centre, r, r);
    drew(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
}

void PictureBox::PSet(float x, float y, Colour colour) {
    QImage& layer = drawingLayer();
    if (layer.isNull())
        return;
    const QPointF p = toPixels(x, y);
    QPainter painter(&layer);
    const QColor c = QColor::fromRgb(toQRgb(colour));
    if (drawWidth_ <= 1) {
        painter.fillRect(
            QRect(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())), 1, 1),
            c);
    } else {
        // A dot as wide as the pen, centred on the point.
        const double half = drawWidth_ / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        painter.drawEllipse(QRectF(p.x() - half, p.y() - half, drawWidth_, drawWidth_));
    }
    drew(QRectF(p, QSizeF(1, 1)));
}

void PictureBox::editImage(const std::function<QRect(QImage&)>& operation) {
    if (image_.isNull())
        return;
    imageChanged(operation(image_).intersected(QRect(QPoint(0, 0), image_.size())));
}

Colour PictureBox::Point(float x, float y) const {
    const QPointF p = toPixels(x, y);
    const int px = static_cast<int>(std::floor(p.x()));
    const int py = static_cast<int>(std::floor(p.y()));
    if (!image_.valid(px, py))
        return InvalidColour;
    return fromQRgb(image_.pixel(px, py));
}

// ---- widget -------------------------------------------------------------

int mouseButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int mouseButtonsCode(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftCode(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

PictureBoxWidget::PictureBoxWidget(QWidget* parent, PictureBox& box) : QWidget(parent), box_(box) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void PictureBoxWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const int inset = box_.innerInsetPixels();
    painter.fillRect(area, QColor::fromRgb(toQRgb(box_.BackColor())));
    const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
    const QRect target = area.intersected(inner);
    if (!target.isEmpty()) {
        const QRect source = target.translated(-inset, -inset);
        painter.drawImage(target, box_.Image(), source);
        if (!box_.overlay_.isNull())
            painter.drawImage(target, box_.overlay_, source);
    }
    switch (box_.borderStyle()) {
    case BorderStyle::None:
        break;
    case BorderStyle::Single:
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        break;
    case BorderStyle::Sunken:
        painter.setPen(QColor(128, 128, 128));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(QColor(64, 64, 64));
        painter.drawLine(1, 1, width() - 2, 1);
        painter.drawLine(1, 1, 1, height() - 2);
        painter.setPen(Qt::white);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
        painter.setPen(QColor(212, 208, 200));
        painter.drawLine(1, height() - 2, width() - 2, height() - 2);
        painter.drawLine(width() - 2, 1, width() - 2, height() - 2);
        break;
    }
}

MouseEvent PictureBoxWidget::translate(const QMouseEvent& event) const {
    const int inset = box_.innerInsetPixels();
    const QPointF p = event.position() - QPointF(inset, inset);
    MouseEvent result;
    result.shift = shiftCode(event.modifiers());
    if (box_.scaleMode() == ScaleMode::Twips) {
        result.x = static_cast<float>(p.x() * box_.twipsPerPixelX());
        result.y = static_cast<float>(p.y() * box_.twipsPerPixelY());
    } else {
        result.x = static_cast<float>(p.x());
        result.y = static_cast<float>(p.y());
    }
    return result;
}

void PictureBoxWidget::mousePressEvent(QMouseEvent* event) {
    pressedInside_ = true;
    if (box_.onMouseDown) {
        MouseEvent e = translate(*event);
        e.button = mouseButtonCode(event->button());
        box_.onMouseDown(e);
    }
}

void PictureBoxWidget::mouseMoveEvent(QMouseEvent* event) {
    if (box_.onMouseMove) {
        MouseEvent e = translate(*event);
        e.button = mouseButtonsCode(event->buttons());
        box_.onMouseMove(e);
    }
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (box_.onMouseUp) {
        MouseEvent e = translate(*event);
        e.button = mouseButtonCode(event->button());
        box_.onMouseUp(e);
    }
    if (pressedInside_ && rect().contains(event->position().toPoint()) && box_.onClick)
        box_.onClick();
    pressedInside_ = false;
}

void PictureBoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (box_.onDoubleClick)
        box_.onDoubleClick();
    else
        mousePressEvent(event);
}

} // namespace binimus
