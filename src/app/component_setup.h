#pragma once

#include "system_services.h"

#include <QString>

namespace binimus {

// The command that registers the animation component; it names the file
// without a folder.
inline const QString RegisterComponentCommand = QStringLiteral("REGSVR32.EXE MARCHOSO.OCX");

// Makes sure the animation component is in the system folder: when the
// program folder carries the component's file and the system folder does
// not, the file is copied there and the registration command is started on
// it. A step that fails is skipped and the next one runs. systemFolder
// receives the folder the system names (untouched when the set-up stops
// before asking).
void installAnimationComponent(const QString& programFolder, SystemServices& system,
                               QString& systemFolder);

} // namespace binimus
