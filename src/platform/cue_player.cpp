#include "cue_player.h"

#include "sound_module.h"
#include "wav_file.h"

#include <QApplication>
#include <QFileInfo>

namespace binimus {

CuePlayer::CuePlayer() = default;
CuePlayer::~CuePlayer() = default;

SoundBackend* CuePlayer::backend() {
    if (!backendTried_) {
        backendTried_ = true;
        backend_ = makeSoundBackend();
    }
    return backend_.get();
}

// Only a whole WAV file reaches the sound backend: a damaged one can make it
// hang, even when the program ends.
bool CuePlayer::canPlay(const QString& path) const {
    if (!QFileInfo(path).isFile())
        return false;
    return accepted_.contains(path) || isPlayableWavFile(path);
}

void CuePlayer::preload(const QString& path) {
    if (silent_ || !canPlay(path))
        return;
    accepted_.insert(path);
    if (SoundBackend* sound = backend())
        sound->load(path);
}

void CuePlayer::play(const QString& path) {
    if (silent_) {
        lastPlayed_.clear();
        return;
    }
    if (backend_)
        backend_->stop();
    if (!canPlay(path)) {
        lastPlayed_.clear();
        ++beeps_;
        QApplication::beep();
        return;
    }
    accepted_.insert(path);
    if (SoundBackend* sound = backend())
        sound->play(path);
    lastPlayed_ = path;
}

} // namespace binimus
