#pragma once

#include "sound_backend.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace binimus {

// The sound module's file, beside the program.
inline constexpr char SoundModuleFileName[] = "libbinimus_sound.so";

// The factory of the sound module in folder (an absolute path), or null with
// the reason in whyNot. Only that file is opened: no library search path,
// no current folder.
SoundBackendFactory loadSoundModule(const QByteArray& folder, QString& whyNot);

// A backend from the module beside the program, which is loaded on the first
// call. Null when the module cannot be loaded: the book is then silent, and
// says why once on stderr.
std::unique_ptr<SoundBackend> makeSoundBackend();

} // namespace binimus
