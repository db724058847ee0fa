#include "palette_size.h"

namespace binimus::colour {

bool isSmallDrawingName(const QString& drawingName) {
    return drawingName.contains(QStringLiteral("peque"), Qt::CaseSensitive);
}

} // namespace binimus::colour
