/*
 * Keeps one folder's names and the folder itself; setPath lists before storing, so a failed
 * listing changes neither, and each entry read is bounds-checked.
 */
#include "file_list.h"

#include "file_system.h"
#include "platform_error.h"

namespace binimus {

void FileList::setPath(const QString& folder) {
    names_ = listFolderFiles(folder);
    path_ = folder;
}

QString FileList::List(int index) const {
    if (index < 0 || index >= names_.size())
        throw PlatformError(QStringLiteral("Invalid property array index"));
    return names_.at(index);
}

QString FileList::FilePath(int index) const {
    return folderEntryPath(path_, List(index));
}

} // namespace binimus
