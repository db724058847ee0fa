#pragma once

#include <QString>
#include <memory>

namespace binimus {

// The file-system and process services of the system the program runs on,
// as far as setting up an outside component needs them. Tests put a fake in
// their place.
class SystemServices {
public:
    virtual ~SystemServices() = default;
    // The file's name when a file exists under exactly this path, else an
    // empty text.
    virtual QString lookUpFile(const QString& path) const = 0;
    // The path of the system folder, without a trailing separator.
    virtual QString systemFolder() const = 0;
    // Copies a file; throws PlatformError when it cannot.
    virtual void copyFile(const QString& source, const QString& target) = 0;
    // Starts a command line minimised, with the focus, without waiting for
    // it; throws PlatformError when it cannot be started.
    virtual void startMinimised(const QString& commandLine) = 0;
};

// The services of this platform. Its animation player is part of the
// program, so no component file waits to be installed: every look-up of the
// set-up answers that there is none, and nothing is copied or started.
std::unique_ptr<SystemServices> platformSystemServices();

} // namespace binimus
