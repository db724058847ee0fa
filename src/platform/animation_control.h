#pragma once

#include "control.h"

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QFile;
class QImageReader;
class QTimer;

namespace binimus {

class FrameWidget;

// Plays an animated GIF. Setting the file loads it and plays it; a control
// that is made visible shows its animation from the first frame, and a
// hidden one does not play. In play-once mode the animation stops after its
// last frame has had its time, even in a file marked to loop for ever, and
// onGifEnd is raised. The control takes the size of the animation's frames,
// unless it is told to keep its own: then a frame larger than the control is
// scaled down to fit it (its proportions kept, from the top-left corner) and
// never shows outside it.
//
// Frames are decoded one at a time as they are due, never kept: the control
// holds the frame shown and the decoder's working frame, nothing more. An
// animation that would decode to more than MaxDecodedBytes in one run
// (frame size times frames) shows its first frame only; one whose single
// frame is larger than that shows nothing. A 14 KB file can announce
// gigabytes of frames. Clicks on the control are its own: they never reach
// the control beneath or around it, unless it is told to let them through.
//
// On an enlarged screen a larger drawing of the animation beside its file
// ("name@2x.gif", "name@3x.gif": the next whole factor at or above the
// screen's) is played in its place, frame for frame, when it has as many
// frames, each exactly that many times larger; the file itself still sets
// the frames' times, the control's size and the end.
class AnimationControl : public Control {
public:
    static constexpr qint64 MaxDecodedBytes = 32 * 1024 * 1024;

    explicit AnimationControl(Container parent);
    ~AnimationControl() override;

    const QString& File() const { return file_; }
    void setFile(const QString& path);
    void setVisible(bool visible) override;
    bool playOnce() const { return playOnce_; }
    void setPlayOnce(bool once) { playOnce_ = once; }
    // Lets mouse presses through to whatever lies beneath the animation, so a
    // picture played over other controls never hides them.
    void setLetsClicksThrough(bool through);
    // Keeps the control's size as it is set in twips, whatever the frames'.
    void setKeepsItsSize(bool keeps);
    bool keepsItsSize() const { return keepsItsSize_; }
    bool isPlaying() const;
    // Whether the file was read as an animation (false for a bad or no file).
    bool hasAnimation() const { return !frame_.isNull(); }
    // The picture on the screen: the frame, or its larger drawing's.
    const QImage& shownFrame() const { return sharpFrame_.isNull() ? frame_ : sharpFrame_; }
    // The number of the frame shown, from 0; -1 when nothing is shown.
    int currentFrame() const { return frameNumber_; }
    // The bytes of decoded pictures the control holds at this moment.
    qint64 decodedBytes() const;

    std::function<void()> onGifEnd;

private:
    void restart();
    void stop();
    bool openReader();
    void openSharpReader();
    void dropReader();
    bool showNextFrame();
    void frameTimeOver();
    void waitForNextFrame();

    FrameWidget* frameWidget_;
    std::unique_ptr<QFile> source_; // the file the reader reads, open while it plays
    std::unique_ptr<QImageReader> reader_;
    // The larger drawing's, read in step with the file's; none on a screen
    // that is not enlarged.
    std::unique_ptr<QFile> sharpSource_;
    std::unique_ptr<QImageReader> sharpReader_;
    QImage sharpFrame_;
    std::unique_ptr<QTimer> timer_;
    QString file_;
    QImage frame_;
    int frameNumber_ = -1;
    int frameDelay_ = 0; // the shown frame's own time, in ms
    int frameCount_ = 0;
    int loopsLeft_ = 0; // runs still to come after this one; -1: for ever
    bool stillOnly_ = false;
    bool playOnce_ = false;
    bool ended_ = false;
    bool keepsItsSize_ = false;
};

} // namespace binimus
