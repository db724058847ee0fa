#include "book_in_use.h"

#include <QDir>
#include <QFileInfo>

namespace binimus::parents {

namespace {

// A process's executable as its link names it; an executable replaced
// since (the launcher refreshes it) is named with " (deleted)".
QString executableOf(const QString& processFolder) {
    QString target = QFileInfo(processFolder + QStringLiteral("/exe")).symLinkTarget();
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

} // namespace

bool bookIsRunning(const QString& book, const QString& procRoot) {
    const QString folder = QFileInfo(book).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    const QString program = folder + QStringLiteral("/binimus");
    const QStringList processes = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& process : processes) {
        bool number = false;
        process.toInt(&number);
        if (number && executableOf(procRoot + QLatin1Char('/') + process) == program)
            return true;
    }
    return false;
}

} // namespace binimus::parents
