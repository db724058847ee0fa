#pragma once

#include <QString>

// The erase switch: a file "borra.txt" in the book folder whose first line
// is "NO" keeps the child's coloured pages from one start to the next.
namespace binimus::parents {

// Whether the book keeps coloured pages at its next start, as the book
// itself reads the switch.
bool keepsColouredPages(const QString& book);

// Writes the switch ("NO") or removes it. Throws PlatformError with the
// reason when it cannot.
void setKeepColouredPages(const QString& book, bool keep);

} // namespace binimus::parents
