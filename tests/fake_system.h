/*
 * Stands in for SystemServices in tests: every call is recorded in a public list or counter,
 * lookUpFile answers from the files set, and a successful copy adds its target to that set, so a
 * later look-up finds it.
 */
#pragma once

#include "platform_error.h"
#include "system_services.h"

#include <QStringList>
#include <set>

namespace binimus::test {

// System services that record every call; a file "exists" when listed.
class FakeSystem final : public SystemServices {
public:
    std::set<QString> files;
    QString folder = QStringLiteral("C:/WINDOWS/SYSTEM");
    bool copyFails = false;
    // Mutable because the recording look-ups are const.
    mutable QStringList lookUps;
    mutable int folderRequests = 0;
    QStringList copies, commands;

    QString lookUpFile(const QString& path) const override {
        lookUps << path;
        // Answers the last path segment: "a/b/c" gives "c".
        return files.count(path) ? path.section('/', -1) : QString();
    }
    QString systemFolder() const override {
        ++folderRequests;
        return folder;
    }
    void copyFile(const QString& source, const QString& target) override {
        copies << source + QStringLiteral(" -> ") + target;
        // The copy is recorded before the failure check, so a failed copy still appears in copies.
        if (copyFails)
            throw PlatformError(QStringLiteral("Permission denied"));
        files.insert(target);
    }
    void startMinimised(const QString& commandLine) override { commands << commandLine; }
};

} // namespace binimus::test
