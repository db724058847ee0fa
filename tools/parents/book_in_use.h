#pragma once

#include <QString>

namespace binimus::parents {

// Whether the book program is running on this book: a process whose
// executable is the "binimus" of the book folder (the book reads its pages
// from its executable's folder). Read from /proc, so the book itself needs
// to tell nothing. procRoot is "/proc" but in tests.
bool bookIsRunning(const QString& book, const QString& procRoot = QStringLiteral("/proc"));

} // namespace binimus::parents
