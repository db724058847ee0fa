#include "file_system.h"

#include "platform_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace binimus {

QString lookUpFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.isHidden())
        return {};
    return info.fileName();
}

void deleteFile(const QString& path) {
    QFile file(path);
    if (!file.remove())
        throw PlatformError(file.errorString());
}

void copyFile(const QString& source, const QString& target) {
    QFile file(source);
    if (!file.copy(target))
        throw PlatformError(file.errorString());
}

QString readFirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError(QStringLiteral("File not found"));
    // One read up to the cap: a huge file without a line break costs no more.
    const QByteArray head = file.read(FirstLineLimit);
    if (file.error() != QFileDevice::NoError)
        throw PlatformError(file.errorString());
    qsizetype end = 0;
    while (end < head.size() && head[end] != '\r' && head[end] != '\n')
        ++end;
    return QString::fromLocal8Bit(head.left(end));
}

bool fileNameLess(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

QStringList listFolderFiles(const QString& folder) {
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        throw PlatformError(QStringLiteral("Path not found"));
    QStringList names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end(), fileNameLess);
    return names;
}

namespace {

QString joined(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The entry of folder whose name equals name but for letter case; the first
// in the listing order when several do, so the choice never depends on the
// file system's own order. Empty when none does.
QString matchIgnoringCase(const QString& folder, const QString& name, bool foldersOnly) {
    const QDir::Filters filter =
        (foldersOnly ? QDir::Dirs : QDir::AllEntries) | QDir::NoDotAndDotDot;
    QString best;
    for (const QString& entry : QDir(folder).entryList(filter, QDir::Unsorted)) {
        if (QString::compare(entry, name, Qt::CaseInsensitive) == 0 &&
            (best.isEmpty() || fileNameLess(entry, best)))
            best = entry;
    }
    return best;
}

} // namespace

QString resolveContentPath(const QString& base, const QString& relative) {
    const QString written = base + relative;
    if (QFileInfo::exists(written))
        return written; // the usual case: the names are spelt as the book has them
    const QStringList names = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path = base;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString next = joined(path, names[i]);
        if (!QFileInfo::exists(next)) {
            const QString found = matchIgnoringCase(path, names[i], i + 1 < names.size());
            if (found.isEmpty())
                return written;
            next = joined(path, found);
        }
        path = next;
    }
    if (relative.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace binimus
