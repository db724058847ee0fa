/*
 * Provides a drawing surface inside an optional border: pictures, lines, circles, dots and flood
 * fills land on one of two layers, and the widget paints them enlarged for the screen. The
 * persistent layer is built lazily: while plain_ is set the box shows only its background colour
 * and picture, and the first call that needs pixels makes an image of the inner size from them.
 * When autoRedraw_ is off, drawing goes to a transparent overlay whose touched rectangle is
 * remembered, so that Refresh wipes only that part. Positions in twips or pixels become inner-area
 * pixels; the border inset is added only when asking the widget to repaint.
 */
#include "picture_box.h"

#include "enlarged_picture.h"
#include "flood_fill.h"
#include "picture_box_widget.h"
#include "raster.h"
#include "rounding.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <utility>

namespace binimus {

namespace {

// The border's width in pixels on each side; the return after the switch covers a value outside
// the three listed.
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

// The control's size in twips over the pixel factor, rounded half to even, less the border on both
// sides, never negative: 3000 x 1500 twips at 15 with a Sunken border gives 196 x 96.
QSize PictureBox::innerSizePixels() const {
    const int inset = 2 * borderPixels(border_);
    const long w = roundHalfEven(Width() / twipsPerPixelX()) - inset;
    const long h = roundHalfEven(Height() / twipsPerPixelY()) - inset;
    return {static_cast<int>(w < 0 ? 0 : w), static_cast<int>(h < 0 ? 0 : h)};
}

// The inner width in the box's own units: 196 pixels stay 196 in pixel mode and become 196 x 15 =
// 2940 in twips.
float PictureBox::ScaleWidth() const {
    const int w = innerSizePixels().width();
    return static_cast<float>(scaleMode_ == ScaleMode::Twips ? w * twipsPerPixelX() : w);
}

float PictureBox::ScaleHeight() const {
    const int h = innerSizePixels().height();
    return static_cast<float>(scaleMode_ == ScaleMode::Twips ? h * twipsPerPixelY() : h);
}

// Only switching on resizes, to the picture plus the border twice: a 100 x 80 picture with a
// Single border makes a 102 x 82 pixel control.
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
    if (size == imageSize_)
        return;
    imageSize_ = size;
    // While plain_ is set there is no image to keep; persistentImage later builds one at
    // imageSize_.
    if (!plain_) {
        QImage grown(size, QImage::Format_RGB32);
        grown.fill(toQRgb(backColor_));
        // A zero-sized inner area gives a null image, which cannot be painted on.
        if (!grown.isNull()) {
            QPainter painter(&grown);
            if (!picture_.isNull())
                painter.drawImage(0, 0, picture_);
            // The old drawing goes over the picture, so the picture shows only beyond the old
            // image's extent.
            painter.drawImage(0, 0, image_);
        }
        image_ = std::move(grown);
    }
    // Screen-only drawing does not survive a change of size.
    dropOverlay();
    view_->update();
}

// Clears plain_ once it has built the image, so painting and later calls use that image from then
// on; a const caller such as Point ends plain mode too.
QImage& PictureBox::persistentImage() const {
    if (plain_) {
        plain_ = false;
        image_ = QImage(imageSize_, QImage::Format_RGB32);
        image_.fill(toQRgb(backColor_));
        if (!picture_.isNull() && !image_.isNull()) {
            QPainter painter(&image_);
            painter.drawImage(0, 0, picture_);
        }
    }
    return image_;
}

// Drawing is cleared: the persistent image is the background and the
// picture again.
void PictureBox::setBackColor(Colour colour) {
    backColor_ = colour;
    image_ = QImage();
    plain_ = true;
    dropOverlay();
    view_->update();
}

void PictureBox::dropOverlay() {
    overlay_ = QImage();
    overlayDirty_ = QRect();
}

// Drawing, the overlay and any larger drawing, pending or made, all go; the box is plain again.
void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    sharp_ = QImage();
    makeSharp_ = nullptr;
    dropOverlay();
    image_ = QImage();
    plain_ = true;
    if (autoSize_ && !picture_.isNull())
        setSizeFromPixels(picture_.size() + QSize(2, 2) * borderPixels(border_));
    view_->update();
}

void PictureBox::setSharpPicture(std::function<QImage()> makeLarger) {
    sharp_ = QImage();
    makeSharp_ = std::move(makeLarger);
    view_->update();
}

void PictureBox::makeSharpPicture() {
    if (!makeSharp_)
        return;
    sharp_ = std::exchange(makeSharp_, nullptr)();
    if (!sharp_.isNull())
        view_->update();
}

// Takes image pixels and repaints the widget pixels under them: pixel (0, 0) of a Sunken box is
// widget pixel (2, 2).
void PictureBox::imageChanged(const QRect& pixels) {
    view_->update(pixels.translated(innerInsetPixels(), innerInsetPixels()));
}

// Wipes only what was drawn on the screen layer since the last refresh, so
// a rubber band or a pencil stroke costs work in proportion to its size.
void PictureBox::Refresh() {
    // drew grows this rectangle only for overlay drawing, and dropOverlay clears both together, so
    // a non-empty rectangle means the overlay exists.
    if (overlayDirty_.isEmpty())
        return;
    QPainter painter(&overlay_);
    // Source mode writes the transparent colour itself; the default mode would blend it and leave
    // the stroke unchanged.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(overlayDirty_, Qt::transparent);
    imageChanged(overlayDirty_);
    overlayDirty_ = QRect();
}

// Twips become inner-area pixels unless the scale mode is pixels: (1500, 300) at 15 twips a pixel
// is (100, 20).
QPointF PictureBox::toPixels(float x, float y) const {
    if (scaleMode_ == ScaleMode::Pixels)
        return {x, y};
    return {x / twipsPerPixelX(), y / twipsPerPixelY()};
}

// A circle's radius follows the horizontal factor alone.
double PictureBox::toPixelsX(float length) const {
    return scaleMode_ == ScaleMode::Pixels ? length : length / twipsPerPixelX();
}

// With autoRedraw_ off, drawing goes to a transparent overlay, made on first use at the inner size
// and painted over the image.
QImage& PictureBox::drawingLayer() {
    if (autoRedraw_)
        return persistentImage();
    if (overlay_.isNull()) {
        overlay_ = QImage(imageSize_, QImage::Format_ARGB32_Premultiplied);
        overlay_.fill(Qt::transparent);
    }
    return overlay_;
}

// Touched is in image pixels; only overlay drawing is remembered for Refresh to wipe.
void PictureBox::drew(const QRect& touched) {
    if (touched.isEmpty())
        return;
    if (!autoRedraw_)
        overlayDirty_ |= touched;
    imageChanged(touched);
}

void PictureBox::Line(float x1, float y1, float x2, float y2, Colour colour) {
    drew(canvas::drawLine(drawingLayer(), toPixels(x1, y1), toPixels(x2, y2), colour, drawWidth_));
}

void PictureBox::Circle(float x, float y, float radius, Colour colour) {
    // Only a Solid fill style fills the circle.
    const std::optional<Colour> fill =
        fillStyle_ == FillStyle::Solid ? std::optional<Colour>(fillColor_) : std::nullopt;
    drew(canvas::drawCircle(drawingLayer(), toPixels(x, y), toPixelsX(radius), colour, drawWidth_,
                            fill));
}

void PictureBox::PSet(float x, float y, Colour colour) {
    drew(canvas::drawDot(drawingLayer(), toPixels(x, y), colour, drawWidth_));
}

// The rectangle the operation returns is clipped to the image before repainting; a zero-sized
// image skips the operation.
void PictureBox::editImage(const std::function<QRect(QImage&)>& operation) {
    QImage& image = persistentImage();
    if (image.isNull())
        return;
    imageChanged(operation(image).intersected(QRect(QPoint(0, 0), image.size())));
}

// Reads the persistent image, so overlay drawing is not seen.
Colour PictureBox::Point(float x, float y) const {
    return canvas::pixelAt(persistentImage(), toPixels(x, y));
}

// Releases only a grab this widget holds.
void PictureBox::holdPointer(bool hold) {
    QWidget* widget = widgetOf(*this);
    if (hold)
        widget->grabMouse();
    else if (QWidget::mouseGrabber() == widget)
        widget->releaseMouse();
}

// ---- widget -------------------------------------------------------------

namespace {

// A part of the box's picture, from its larger drawing where it has one.
void drawPicture(QPainter& painter, const QRect& target, const QImage& picture, const QImage& sharp,
                 const QRect& source) {
    if (sharp.isNull()) {
        drawEnlarged(painter, target, picture, source);
        return;
    }
    // The larger drawing's pixels per picture pixel: source (10, 20, 30 x 40) at ratio 2 is read
    // from (20, 40, 60 x 80).
    const qreal scale = sharp.devicePixelRatio();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(target), sharp,
                      QRectF(QPointF(source.topLeft()) * scale, QSizeF(source.size()) * scale));
    painter.restore();
}

} // namespace

PictureBoxWidget::PictureBoxWidget(QWidget* parent, PictureBox& box) : QWidget(parent), box_(box) {
    // Each exposed pixel is painted below, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are reported even with no button held.
    setMouseTracking(true);
}

void PictureBoxWidget::paintEvent(QPaintEvent* event) {
    if (box_.makeSharp_)
        QTimer::singleShot(0, this, [this] { box_.makeSharpPicture(); });
    QPainter painter(this);
    const QRect area = event->rect();
    const int inset = box_.innerInsetPixels();
    const QRect inner = rect().adjusted(inset, inset, -inset, -inset);
    // The background only where no opaque picture will cover it: on an
    // enlarged screen the splash is over a million device pixels, and
    // filling them first was half the cost of its first frame.
    const QColor back = QColor::fromRgb(toQRgb(box_.BackColor()));
    // An opaque picture in plain mode covers its own square of the inner area, so only the rest of
    // the exposed area gets the background; otherwise the whole exposed area is filled first.
    if (box_.plain_ && !box_.picture_.isNull() && !box_.picture_.hasAlphaChannel()) {
        const QRect covered = QRect(QPoint(inset, inset), box_.picture_.size()).intersected(inner);
        for (const QRect& part : QRegion(area).subtracted(QRegion(covered)))
            painter.fillRect(part, back);
    } else {
        painter.fillRect(area, back);
    }
    const QRect target = area.intersected(inner);
    if (!target.isEmpty()) {
        const QRect source = target.translated(-inset, -inset);
        if (box_.plain_) {
            // On the background just painted: the picture, clipped.
            const QRect shown = source.intersected(QRect(QPoint(0, 0), box_.picture_.size()));
            const QRect at = shown.translated(inset, inset);
            // Until the larger drawing is read the picture is shown for a
            // moment only: the quickest enlargement will do.
            if (!shown.isEmpty() && box_.makeSharp_)
                painter.drawImage(at, box_.picture_, shown);
            else if (!shown.isEmpty())
                drawPicture(painter, at, box_.picture_, box_.sharp_, shown);
        } else {
            drawEnlarged(painter, target, box_.Image(), source);
        }
        // Overlay drawing goes over the image or the picture, enlarged the same way.
        if (!box_.overlay_.isNull())
            drawEnlarged(painter, target, box_.overlay_, source);
    }
    switch (box_.borderStyle()) {
    case BorderStyle::None:
        break;
    case BorderStyle::Single:
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        break;
    // Grey outer and dark inner lines on the top and left, white outer and light inner lines on
    // the bottom and right; the later lines take the top-right and bottom-left corners.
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

// The pointer is measured from inside the border, in twips or pixels according to the box's scale
// mode.
MouseScale PictureBoxWidget::scale() const {
    return {box_.innerInsetPixels(), box_.scaleMode() == ScaleMode::Twips, box_.twipsPerPixelX(),
            box_.twipsPerPixelY()};
}

void PictureBoxWidget::mousePressEvent(QMouseEvent* event) {
    clicks_.pressed();
    if (box_.onMouseDown)
        box_.onMouseDown(controlMouseEvent(*event, MouseAction::Press, scale()));
}

void PictureBoxWidget::mouseMoveEvent(QMouseEvent* event) {
    if (box_.onMouseMove)
        box_.onMouseMove(controlMouseEvent(*event, MouseAction::Move, scale()));
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (box_.onMouseUp)
        box_.onMouseUp(controlMouseEvent(*event, MouseAction::Release, scale()));
    // The click test uses the whole widget, border included, and runs after onMouseUp.
    if (clicks_.released(event->position(), size()) && box_.onClick)
        box_.onClick();
}

// The second press of a double-click is the double-click event alone: no
// mouse-down and, on its release, a mouse-up but no click. Moves with the
// button held still follow.
void PictureBoxWidget::mouseDoubleClickEvent(QMouseEvent*) {
    if (box_.onDoubleClick)
        box_.onDoubleClick();
}

// ---- fills of the canvas tools -------------------------------------------

namespace {

// From this many pixels on a fill may take long enough to be seen.
constexpr qsizetype BusyFillPixels = qsizetype{2048} * 2048;

} // namespace

// Fills always change the persistent image, whatever autoRedraw_, and build it first. The seed is
// the pixel that holds the point: (1507, 300) twips at 15 is (100.47, 20), floored to (100, 20).
template <class Fill> QRect PictureBox::fillAt(float x, float y, Fill fill) {
    if (persistentImage().isNull())
        return {};
    const QPointF p = toPixels(x, y);
    const QPoint seed(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    const bool busy = qsizetype{image_.width()} * image_.height() >= BusyFillPixels;
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Let the pointer change reach the screen; input waits for the fill.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    const QRect changed = fill(image_, seed);
    if (!changed.isEmpty()) {
        // A busy fill repaints at once, while the wait pointer still shows; otherwise the repaint
        // is queued as for drawing.
        if (busy)
            view_->repaint(changed.translated(innerInsetPixels(), innerInsetPixels()));
        else
            imageChanged(changed);
    }
    if (busy)
        QGuiApplication::restoreOverrideCursor();
    return changed;
}

QRect PictureBox::FillSurface(float x, float y) {
    return fillAt(x, y, [this](QImage& image, QPoint seed) {
        return canvas::floodFillSurface(image, seed, fillColor_);
    });
}

QRect PictureBox::FillBorder(float x, float y, Colour border) {
    return fillAt(x, y, [this, border](QImage& image, QPoint seed) {
        return canvas::floodFillBorder(image, seed, border, fillColor_);
    });
}

QRect PictureBox::FillTexture(float x, float y, const QImage& sample) {
    // A null sample returns an empty rectangle before the image is built; the lambda holds the
    // sample by reference, and the fill runs before this returns.
    if (sample.isNull())
        return {};
    return fillAt(x, y, [&sample](QImage& image, QPoint seed) {
        return canvas::textureFill(image, seed, sample);
    });
}

// Only an actual change of visibility wipes the overlay.
void PictureBox::setVisible(bool visible) {
    if (visible != Visible())
        dropOverlay();
    Control::setVisible(visible);
}

} // namespace binimus
