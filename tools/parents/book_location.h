#pragma once

#include <QString>
#include <QStringList>

// Which book the parents' window works on, and whether it can.
namespace binimus::parents {

// The book the window opens: FOLDER of --book; else the folder of this
// program when it holds a book (a portable program folder); else the user's
// own copy that the launcher makes, ${XDG_DATA_HOME:-~/.local/share}/binimus.
QString chooseBook(const QString& requested, const QString& programFolder);

// The user's copy of the book, where the launcher keeps it.
QString userBookFolder();

enum class BookState {
    Ready,    // the parent may change it
    ReadOnly, // it can be looked at and printed, not changed
    Missing,  // nothing there
    Damaged,  // a folder without the book's parts
};

struct BookCheck {
    BookState state = BookState::Missing;
    QString message; // what the parent is told; empty when Ready
};

// Looks at a book folder without writing anything.
BookCheck checkBook(const QString& folder);

} // namespace binimus::parents
