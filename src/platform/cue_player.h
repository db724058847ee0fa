#pragma once

#include <QHash>
#include <QString>
#include <memory>

class QSoundEffect;

namespace binimus {

// Plays short WAV cues without waiting for them. A new cue cuts off the one
// that is playing; a file that does not exist or is not a whole WAV file
// plays the system beep.
class CuePlayer {
public:
    CuePlayer();
    ~CuePlayer();
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    // Loads a cue ahead of time so that its first play answers at once.
    void preload(const QString& path);
    void play(const QString& path);

    // What the last play did, for tests: the file it played, or empty after a beep.
    const QString& lastPlayed() const { return lastPlayed_; }
    int beeps() const { return beeps_; }

private:
    bool canPlay(const QString& path) const;
    QSoundEffect* effectFor(const QString& path);

    QHash<QString, std::shared_ptr<QSoundEffect>> effects_;
    QSoundEffect* playing_ = nullptr;
    QString lastPlayed_;
    int beeps_ = 0;
};

} // namespace binimus
