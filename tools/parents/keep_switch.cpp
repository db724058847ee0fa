/*
 * Reads and writes the erase switch file in the book folder. Keeping pages writes "NO" atomically;
 * not keeping removes the file, and if the name is a link, only the link.
 */
#include "keep_switch.h"

#include "book_files.h"
#include "book_layout.h"
#include "file_system.h"
#include "platform_error.h"

#include <QFile>
#include <QFileInfo>

namespace binimus::parents {

bool keepsColouredPages(const QString& book) {
    // Uses the book's own parsing of the switch, so this answer matches what the book does at its
    // start.
    return !book::erasesColouredPages(book::readEraseSwitch(book));
}

void setKeepColouredPages(const QString& book, bool keep) {
    const QString path = book + book::layout::EraseSwitchFile;
    if (keep) {
        writeFileAtomically(path, QByteArrayLiteral("NO\n"));
        return;
    }
    // A link at the name goes, never what it points to.
    if (QFileInfo(path).isSymLink()) {
        if (!QFile::remove(path))
            throw PlatformError(QFile(path).errorString());
    } else if (QFileInfo::exists(path)) {
        deleteFile(path);
    }
}

} // namespace binimus::parents
