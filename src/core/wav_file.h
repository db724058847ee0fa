#pragma once

#include <QByteArray>
#include <QString>

namespace binimus {

// Sound cues bigger than this are no cues: a damaged header may announce any length.
inline constexpr qint64 MaxCueFileBytes = 64 * 1024 * 1024;

// Whether bytes hold a whole WAV file the sound backend plays: a RIFF/WAVE
// file with a PCM or float format chunk of sane values, and a data chunk of
// whole frames lying entirely in the file. A damaged cue is refused here, so
// that it never reaches the backend (which may hang on it).
bool isPlayableWav(const QByteArray& bytes);

// The same for a file: only a regular file, read without blocking.
bool isPlayableWavFile(const QString& path);

} // namespace binimus
