#pragma once

#include "control.h"

#include <QString>
#include <functional>
#include <memory>

class QMovie;
class QLabel;

namespace binimus {

// Plays an animated GIF. Setting the file loads it and plays it; a control
// that is made visible shows its animation from the first frame. In
// play-once mode the animation stops after its last frame has had its time,
// even in a file marked to loop for ever, and onGifEnd is raised. The control
// takes the size of the animation's frames. Clicks on it are its own: they
// never reach the control beneath or around it.
class AnimationControl : public Control {
public:
    explicit AnimationControl(Container parent);
    ~AnimationControl() override;

    const QString& File() const { return file_; }
    void setFile(const QString& path);
    void setVisible(bool visible) override;
    bool playOnce() const { return playOnce_; }
    void setPlayOnce(bool once) { playOnce_ = once; }
    // Whether the file was read as an animation (false for a bad or no file).
    bool hasAnimation() const { return movie_ != nullptr; }
    bool isPlaying() const;
    int currentFrame() const;

    std::function<void()> onGifEnd;

private:
    void restart();
    void frameShown(int frame);

    QLabel* label_;
    std::unique_ptr<QMovie> movie_;
    QString file_;
    bool playOnce_ = false;
    unsigned run_ = 0; // tells an end timer whether its run is still the current one
};

} // namespace binimus
