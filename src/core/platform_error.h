#pragma once

#include <QString>
#include <stdexcept>

namespace binimus {

// A platform operation that failed: a missing file, a picture that cannot be
// read, a size the controls refuse. Carries the description the user may see.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

private:
    QString description_;
};

// Runs one step of a handler whose failing steps are skipped silently.
// Returns whether the step completed.
template <typename Step> bool runStep(Step&& step) {
    try {
        step();
        return true;
    } catch (const PlatformError&) {
        return false;
    }
}

} // namespace binimus
