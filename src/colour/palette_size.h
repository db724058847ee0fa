#pragma once

#include <QString>

namespace binimus::colour {

// A drawing is small when its name contains "peque", letter case included.
bool isSmallDrawingName(const QString& drawingName);

} // namespace binimus::colour
