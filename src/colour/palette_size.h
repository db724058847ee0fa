#pragma once

#include <QString>

namespace binimus::colour {

// A drawing is small when its name contains "peque", letter case included.
bool isSmallDrawingName(const QString& drawingName);

inline const QString SmallPaletteFile = QStringLiteral("/paletas/paletapeque.bmp");
inline const QString LargePaletteFile = QStringLiteral("/paletas/paletagrande.bmp");

} // namespace binimus::colour
