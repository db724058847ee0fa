#pragma once

#include <QList>
#include <QString>

// The drawings of a book as the parents' window shows and changes them.
// The book lists a drawing by its logo; a default drawing the parent hides
// has its logo set aside in a hidden folder of the book, which the book
// never reads and the launcher never refills (it offers a default file
// once), so it stays hidden through upgrades and can be shown again.
namespace binimus::parents {

// Where a drawing came from, as far as the launcher's list tells: a book
// without the list (a program folder of its own) tells nothing.
enum class Origin { CameWithBinimus, AddedByParent, Unknown };

struct Drawing {
    QString name;      // "casa"
    QString logoEntry; // its logo's name, "casa.gif"
    QString logoPath;  // where its logo is now
    QString folder;    // its drawing folder, ending with "/"
    int pages = 0;
    Origin origin = Origin::Unknown; // what came with Binimus is hidden, never removed
    bool hidden = false;
};

// The drawings in catalogue order, then the hidden ones. An entry without a
// drawing name is left out, as the book leaves it out.
QList<Drawing> readCatalogue(const QString& book);

// Removes a drawing the parent added, whole (its logo, its folder with
// every page and coloured page) or not at all. Acts only while the book is
// closed and no import runs, checked as it acts. Throws PlatformError with
// the reason and the file that stopped it, or for a default drawing, or
// for a folder that lies outside the book.
void removeDrawing(const QString& book, const Drawing& drawing);

// Hides a drawing from the book, or shows a hidden one again, by moving its
// logo, under the same rule as removing. Throws PlatformError with the
// reason when it cannot.
void hideDrawing(const QString& book, const Drawing& drawing);
void showDrawing(const QString& book, const Drawing& drawing);

} // namespace binimus::parents
