#pragma once

#include <QString>

namespace binimus {

// What the sound module gives the program: it plays whole WAV files, one at
// a time. Kept in a module of its own so that the sound libraries are loaded
// only once the book is on the screen, not when the program starts.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    // Reads a cue ahead so that its first play answers at once.
    virtual void load(const QString& path) = 0;
    // Cuts off the cue that is playing and plays this one.
    virtual void play(const QString& path) = 0;
    // Cuts off the cue that is playing, if any.
    virtual void stop() = 0;
};

// The module's one entry point, a new backend owned by the caller. The
// number in its name changes with this interface, so that a module left
// from another build is refused rather than called.
using SoundBackendFactory = SoundBackend* (*)();
inline constexpr char SoundBackendFactoryName[] = "binimus_make_sound_backend_1";

} // namespace binimus
