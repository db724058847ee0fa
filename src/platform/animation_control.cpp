#include "animation_control.h"

#include "display_scale.h"
#include "file_system.h"
#include "picture_file.h"
#include "platform_error.h"

#include <QFile>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace binimus {

// Shows one frame at the top-left, as it is when it fits the widget, else
// scaled down to fit with its proportions kept; no copy of it is made.
class FrameWidget : public QWidget {
public:
    using QWidget::QWidget;
    void setFrame(const QImage& frame) {
        frame_ = frame;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (frame_.isNull())
            return;
        QPainter painter(this);
        painter.setClipRegion(event->region());
        // A larger drawing's frame measures its logical size.
        const QSize frameSize = frame_.deviceIndependentSize().toSize();
        if (frameSize.width() <= width() && frameSize.height() <= height()) {
            painter.drawImage(QPoint(0, 0), frame_);
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize fitted = frameSize.scaled(size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, 0), fitted), frame_);
    }

private:
    QImage frame_;
};

namespace {

qint64 frameBytes(QSize size) {
    return qint64{size.width()} * size.height() * 4;
}

// GIF delays below 20 ms are taken as the 100 ms that players use for them,
// so a file cannot make the control redraw without pause.
int frameDelay(int milliseconds) {
    return milliseconds < 20 ? 100 : milliseconds;
}

} // namespace

AnimationControl::AnimationControl(Container parent)
    : Control(new FrameWidget(parent.area), parent.control),
      frameWidget_(static_cast<FrameWidget*>(widget())), timer_(std::make_unique<QTimer>()) {
    frameWidget_->setAttribute(Qt::WA_NoMousePropagation);
    timer_->setSingleShot(true);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { frameTimeOver(); });
}

AnimationControl::~AnimationControl() = default;

void AnimationControl::setLetsClicksThrough(bool through) {
    frameWidget_->setAttribute(Qt::WA_TransparentForMouseEvents, through);
}

void AnimationControl::setKeepsItsSize(bool keeps) {
    keepsItsSize_ = keeps;
}

void AnimationControl::setFile(const QString& path) {
    file_ = path;
    restart();
}

void AnimationControl::setVisible(bool visible) {
    const bool wasVisible = Visible();
    Control::setVisible(visible);
    if (visible && !wasVisible)
        restart();
    else if (!visible)
        stop(); // a hidden animation costs nothing
}

bool AnimationControl::isPlaying() const {
    return timer_->isActive();
}

qint64 AnimationControl::decodedBytes() const {
    // The decoder keeps the frame it composes the next one on.
    const qint64 working = reader_ ? frameBytes(frame_.size()) : 0;
    const qint64 sharpWorking = sharpReader_ ? frameBytes(sharpFrame_.size()) : 0;
    return frame_.sizeInBytes() + working + sharpFrame_.sizeInBytes() + sharpWorking;
}

void AnimationControl::stop() {
    timer_->stop();
    dropReader();
}

void AnimationControl::dropReader() {
    reader_.reset();
    source_.reset();
    sharpReader_.reset();
    sharpSource_.reset();
}

bool AnimationControl::openReader() {
    // Only a regular file: a FIFO at the name must not block the window.
    try {
        source_ = openRegularFile(file_);
    } catch (const PlatformError&) {
        return false;
    }
    // A GIF named as such to its reader: left to guess, the reader loads
    // every image plugin installed, with their libraries, to ask each
    // whether it knows the file, on the way to the splash's first frame.
    const bool gif = source_->peek(6) == "GIF87a" || source_->peek(6) == "GIF89a";
    reader_ = std::make_unique<QImageReader>(source_.get(), gif ? QByteArray("gif") : QByteArray());
    if (gif)
        reader_->setAutoDetectImageFormat(false);
    reader_->setAllocationLimit(static_cast<int>(MaxDecodedBytes / (1024 * 1024)));
    const QSize size = reader_->size();
    if (!reader_->canRead() || !size.isValid() || frameBytes(size) > MaxDecodedBytes) {
        dropReader();
        return false;
    }
    // A hidden control shows no frame: its larger drawing waits until it is
    // shown (the title letters' seven wait for the pointer).
    if (Visible())
        openSharpReader();
    return true;
}

// The larger drawing, where the screen is enlarged and one lies beside the
// file that matches it: the same number of frames, each `scale` times as
// large, within the same limit on what decoding may hold.
void AnimationControl::openSharpReader() {
    const int scale = sharpPictureScale();
    if (scale <= 1 || file_.lastIndexOf(QLatin1Char('.')) <= 0)
        return;
    const QString path = sharpPictureFile(file_, scale);
    try {
        sharpSource_ = openRegularFile(path);
    } catch (const PlatformError&) {
        return;
    }
    if (sharpSource_->peek(6) != "GIF89a" && sharpSource_->peek(6) != "GIF87a") {
        sharpSource_.reset();
        return;
    }
    sharpReader_ = std::make_unique<QImageReader>(sharpSource_.get(), QByteArray("gif"));
    sharpReader_->setAutoDetectImageFormat(false);
    sharpReader_->setAllocationLimit(static_cast<int>(MaxDecodedBytes / (1024 * 1024)));
    const int count = std::max(reader_->imageCount(), 1);
    const QSize size = sharpReader_->size();
    if (!sharpReader_->canRead() || size != reader_->size() * scale ||
        std::max(sharpReader_->imageCount(), 1) != count ||
        frameBytes(size) * std::max(count, 2) > MaxDecodedBytes) {
        sharpReader_.reset();
        sharpSource_.reset();
    }
}

// Shows the file from its first frame. A file that cannot be read, or whose
// frame alone is over the limit, shows nothing.
void AnimationControl::restart() {
    stop();
    frame_ = QImage();
    sharpFrame_ = QImage();
    frameWidget_->setFrame(frame_);
    frameNumber_ = -1;
    ended_ = false;
    if (file_.isEmpty() || !openReader())
        return;
    // Counting the frames reads the file's blocks without decoding them.
    frameCount_ = std::max(reader_->imageCount(), 1);
    loopsLeft_ = reader_->loopCount();
    if (!showNextFrame())
        return;
    // Measured on the frame itself: a GIF's header may announce a smaller
    // image than the screen its frames are drawn on. Playing keeps the
    // decoder's working frame beside the one shown, so even a single looping
    // frame counts twice.
    stillOnly_ = frameBytes(frame_.size()) * std::max(frameCount_, 2) > MaxDecodedBytes;
    if (!keepsItsSize_)
        setSizeFromPixels(frame_.size());
    if (stillOnly_ || !Visible()) {
        dropReader(); // nothing more to decode (until it is shown)
        // A still in play-once mode still ends its run after its frame's time.
        if (!Visible() || !playOnce_)
            return;
    }
    waitForNextFrame();
}

// Decodes the next frame and shows it; false when there is none.
bool AnimationControl::showNextFrame() {
    QImage next;
    if (!reader_ || !reader_->read(&next) || frameBytes(next.size()) > MaxDecodedBytes) {
        dropReader();
        return false;
    }
    frame_ = next;
    frameDelay_ = reader_->nextImageDelay();
    ++frameNumber_;
    QImage sharp;
    if (sharpReader_ && sharpReader_->read(&sharp) &&
        sharp.size() == frame_.size() * sharpPictureScale()) {
        sharp.setDevicePixelRatio(sharpPictureScale());
        sharpFrame_ = sharp;
    } else {
        // A larger drawing that falls out of step is let go: the file plays on.
        sharpReader_.reset();
        sharpSource_.reset();
        sharpFrame_ = QImage();
    }
    frameWidget_->setFrame(sharpFrame_.isNull() ? frame_ : sharpFrame_);
    return true;
}

void AnimationControl::waitForNextFrame() {
    timer_->start(frameDelay(frameDelay_));
}

// The frame shown has had its time: the next one, the next run, or the end.
void AnimationControl::frameTimeOver() {
    const bool lastFrame = stillOnly_ || frameNumber_ >= frameCount_ - 1;
    if (!lastFrame && showNextFrame()) {
        waitForNextFrame();
        return;
    }
    if (!playOnce_ && !stillOnly_ && loopsLeft_ != 0) {
        if (loopsLeft_ > 0)
            --loopsLeft_;
        const int shown = frameNumber_;
        frameNumber_ = -1;
        if (openReader() && showNextFrame()) {
            waitForNextFrame();
            return;
        }
        frameNumber_ = shown;
    }
    // The run is over: the last frame stays.
    stop();
    if (ended_ || !playOnce_)
        return;
    ended_ = true;
    if (onGifEnd)
        onGifEnd();
}

} // namespace binimus
