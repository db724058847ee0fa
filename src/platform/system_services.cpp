/*
 * Gives this platform SystemServices whose look-ups always come back empty and whose copyFile and
 * startMinimised always throw PlatformError; platformSystemServices hands each caller a new
 * instance of it.
 */
#include "system_services.h"

#include "platform_error.h"

namespace binimus {

namespace {

class BuiltInComponentServices final : public SystemServices {
public:
    QString lookUpFile(const QString&) const override { return {}; }
    QString systemFolder() const override { return {}; }
    void copyFile(const QString&, const QString&) override {
        throw PlatformError(QStringLiteral("No component to copy"));
    }
    void startMinimised(const QString&) override {
        throw PlatformError(QStringLiteral("No registration tool"));
    }
};

} // namespace

std::unique_ptr<SystemServices> platformSystemServices() {
    return std::make_unique<BuiltInComponentServices>();
}

} // namespace binimus
