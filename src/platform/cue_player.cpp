#include "cue_player.h"

#include "wav_file.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <QWidget>

namespace binimus {

CuePlayer::CuePlayer() = default;
CuePlayer::~CuePlayer() = default;

QSoundEffect* CuePlayer::effectFor(const QString& path) {
    auto found = effects_.find(path);
    if (found != effects_.end())
        return found.value().get();
    auto effect = std::make_shared<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(path));
    effects_.insert(path, effect);
    return effect.get();
}

// Only a whole WAV file reaches the sound backend: a damaged one can make it
// hang, even when the program ends.
bool CuePlayer::canPlay(const QString& path) const {
    if (!QFileInfo(path).isFile())
        return false;
    return effects_.contains(path) || isPlayableWavFile(path);
}

void CuePlayer::preload(const QString& path) {
    if (canPlay(path))
        effectFor(path);
}

void CuePlayer::play(const QString& path) {
    if (playing_)
        playing_->stop();
    playing_ = nullptr;
    if (!canPlay(path)) {
        lastPlayed_.clear();
        ++beeps_;
        QApplication::beep();
        return;
    }
    playing_ = effectFor(path);
    playing_->play();
    lastPlayed_ = path;
}

} // namespace binimus
