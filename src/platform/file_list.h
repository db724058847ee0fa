#pragma once

#include <QString>
#include <QStringList>

namespace binimus {

// A hidden file list: the plain files of one folder, hidden files left out,
// in the one name order of listFolderFiles. It serves as a sorted listing.
class FileList {
public:
    const QString& Path() const { return path_; }
    // Lists the folder. Throws PlatformError when it does not exist; the
    // list then keeps what it had.
    void setPath(const QString& folder);

    int ListCount() const { return static_cast<int>(names_.size()); }
    // Entry i; throws PlatformError outside 0 .. ListCount - 1.
    QString List(int index) const;
    // The path of entry i, to open it by (Path() and the entry joined, or a
    // path that reaches a name that is not valid UTF-8). Throws as List.
    QString FilePath(int index) const;

private:
    QString path_;
    QStringList names_;
};

} // namespace binimus
