#include "component_setup.h"

#include "book_layout.h"
#include "platform_error.h"

namespace binimus {

void installAnimationComponent(const QString& programFolder, SystemServices& system,
                               QString& systemFolder) {
    const QString source = programFolder + book::layout::AnimationComponentFile;
    if (system.lookUpFile(source).isEmpty())
        return; // nothing to install
    systemFolder = system.systemFolder();
    const QString target = systemFolder + book::layout::AnimationComponentFile;
    if (!system.lookUpFile(target).isEmpty())
        return; // already in place, whatever its age
    // A copy that fails still leaves the registration to be tried.
    runStep([&] { system.copyFile(source, target); });
    runStep([&] { system.startMinimised(RegisterComponentCommand); });
}

} // namespace binimus
