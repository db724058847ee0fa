#pragma once

#include <QSet>
#include <QString>
#include <memory>

namespace binimus {

class SoundBackend;

// Plays short WAV cues without waiting for them. A new cue cuts off the one
// that is playing; a file that does not exist or is not a whole WAV file
// plays the system beep. The sound itself comes from the sound module, loaded
// on the first cue; without it the cues are silent.
class CuePlayer {
public:
    CuePlayer();
    ~CuePlayer();
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    // A silent player plays nothing, not even the beep, and never loads the
    // sound module: no connection to a sound server is ever made.
    void setSilent(bool silent) { silent_ = silent; }
    bool silent() const { return silent_; }
    // Whether the sound module has been asked for (loaded, or tried and failed).
    bool soundModuleTried() const { return backendTried_; }

    // Loads a cue ahead of time so that its first play answers at once.
    void preload(const QString& path);
    void play(const QString& path);

    // What the last play did, for tests: the file it played, or empty after a beep.
    const QString& lastPlayed() const { return lastPlayed_; }
    int beeps() const { return beeps_; }

private:
    bool canPlay(const QString& path) const;
    SoundBackend* backend();

    // The files that passed the check and were handed to the backend.
    QSet<QString> accepted_;
    std::unique_ptr<SoundBackend> backend_;
    bool backendTried_ = false;
    bool silent_ = false;
    QString lastPlayed_;
    int beeps_ = 0;
};

} // namespace binimus
