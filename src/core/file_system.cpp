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
    // Reads in blocks so a huge file without a carriage return stays cheap
    // to look at only as far as needed.
    QByteArray line;
    while (!file.atEnd()) {
        const QByteArray block = file.read(4096);
        const qsizetype end = block.indexOf('\r');
        if (end >= 0) {
            line += block.left(end);
            break;
        }
        line += block;
        if (line.size() > 65536)
            break;
    }
    return QString::fromLocal8Bit(line);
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

} // namespace binimus
