#include "animation_control.h"

#include <QLabel>
#include <QMovie>
#include <QTimer>

namespace binimus {

AnimationControl::AnimationControl(Container parent)
    : Control(new QLabel(parent.area), parent.control), label_(static_cast<QLabel*>(widget())) {
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setAttribute(Qt::WA_NoMousePropagation);
}

AnimationControl::~AnimationControl() {
    if (label_)
        label_->setMovie(nullptr);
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
}

bool AnimationControl::isPlaying() const {
    return movie_ && movie_->state() == QMovie::Running;
}

int AnimationControl::currentFrame() const {
    return movie_ ? movie_->currentFrameNumber() : -1;
}

// Plays the file from its first frame. A fresh player is the one sure way to
// start at frame 0 whatever state the last run ended in.
void AnimationControl::restart() {
    ++run_;
    label_->setMovie(nullptr);
    movie_ = std::make_unique<QMovie>(file_);
    if (file_.isEmpty() || !movie_->isValid()) {
        // A file that cannot be read shows nothing.
        movie_.reset();
        label_->clear();
        return;
    }
    movie_->setCacheMode(QMovie::CacheAll);
    QObject::connect(movie_.get(), &QMovie::frameChanged, label_,
                     [this](int frame) { frameShown(frame); });
    label_->setMovie(movie_.get());
    movie_->start();
    setSizeFromPixels(movie_->currentImage().size());
}

void AnimationControl::frameShown(int frame) {
    if (!playOnce_ || !movie_)
        return;
    const int last = movie_->frameCount() - 1;
    if (frame != last)
        return;
    // The last frame keeps its own delay before the run ends.
    const unsigned run = run_;
    const int delay = movie_->nextFrameDelay();
    QTimer::singleShot(delay > 0 ? delay : 100, label_, [this, run] {
        if (run != run_ || !movie_)
            return;
        movie_->setPaused(true);
        if (onGifEnd)
            onGifEnd();
    });
}

} // namespace binimus
