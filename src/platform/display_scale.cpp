#include "display_scale.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cmath>

#ifdef BINIMUS_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace binimus {

namespace {

// The screen of the offscreen platform, as its "configfile=" option names it.
QSize offscreenScreen(const QString& platform) {
    for (const QString& option : platform.split(QLatin1Char(':'))) {
        if (!option.startsWith(QLatin1String("configfile=")))
            continue;
        QFile file(option.mid(int(qstrlen("configfile="))));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QJsonArray screens = QJsonDocument::fromJson(file.readAll())
                                       .object()
                                       .value(QLatin1String("screens"))
                                       .toArray();
        if (screens.isEmpty())
            return {};
        const QJsonObject screen = screens.first().toObject();
        return {screen.value(QLatin1String("width")).toInt(),
                screen.value(QLatin1String("height")).toInt()};
    }
    return {};
}

QSize xServerScreen() {
#ifdef BINIMUS_HAS_XCB
    int number = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &number);
    QSize size;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; it.rem && i < number; ++i)
            xcb_screen_next(&it);
        if (it.rem)
            size = QSize(it.data->width_in_pixels, it.data->height_in_pixels);
    }
    xcb_disconnect(connection);
    return size;
#else
    return {};
#endif
}

} // namespace

double fillingFactor(QSize devicePixels) {
    if (devicePixels.isEmpty())
        return 1.0;
    const double across = double(devicePixels.width()) / DesignScreenPixels.width();
    const double down = double(devicePixels.height()) / DesignScreenPixels.height();
    // A screen smaller than the design's keeps its own pixels: the layout's
    // own rules for a small screen hold there.
    return std::max(1.0, std::min(across, down));
}

double displayFactor(QSize devicePixels, std::optional<double> given) {
    if (given && std::isfinite(*given) && *given > 0)
        return *given;
    return fillingFactor(devicePixels);
}

QSize screenDevicePixels() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.startsWith(QLatin1String("offscreen")))
        return offscreenScreen(platform);
    if (platform.isEmpty() || platform.startsWith(QLatin1String("xcb")))
        return xServerScreen();
    return {};
}

void handToQt(double factor) {
    // The desktop's own scale is replaced by ours, not multiplied with it; the
    // logical screen keeps 96 dots per inch, so a logical pixel is 15 twips.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 10));
}

int sharpPictureScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double factor = screen ? screen->devicePixelRatio() : 1.0;
    return std::clamp(static_cast<int>(std::ceil(factor - 1e-6)), 1, 3);
}

double prepareDisplayScale(std::optional<double> given) {
    const double factor = displayFactor(screenDevicePixels(), given);
    handToQt(factor);
    return factor;
}

} // namespace binimus
