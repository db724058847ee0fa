#include "window_design.h"

#include "control.h"
#include "picture_file.h"
#include "platform_error.h"

namespace binimus {

QImage designPicture(const QString& name) {
    try {
        return loadPicture(QStringLiteral(":/design/") + name);
    } catch (const PlatformError&) {
        return {};
    }
}

void place(Control& control, float left, float top, float width, float height) {
    control.setLeft(left);
    control.setTop(top);
    control.setWidth(width);
    control.setHeight(height);
}

} // namespace binimus
