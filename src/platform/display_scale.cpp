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

// Whether the window, laid out on whole logical pixels, covers the screen to
// its last device pixel at this factor: Qt rounds the logical screen to
// whole pixels and the window's size back to whole device pixels.
bool coversExactly(QSize devicePixels, double factor) {
    const double across = std::round(devicePixels.width() / factor);
    const double down = std::round(devicePixels.height() / factor);
    return std::round(across * factor) == devicePixels.width() &&
           std::round(down * factor) == devicePixels.height();
}

} // namespace

double coveringFactor(QSize devicePixels, double factor) {
    if (factor == 1.0 || devicePixels.isEmpty() || coversExactly(devicePixels, factor))
        return factor;
    // Otherwise the factor nearest it at which the same whole logical pixels
    // do: the middle of the factors that round to the screen on both axes.
    const double width = devicePixels.width();
    const double height = devicePixels.height();
    const double across = std::round(width / factor);
    const double down = std::round(height / factor);
    const double low = std::max({(width - 0.5) / across, (height - 0.5) / down,
                                 width / (across + 0.5), height / (down + 0.5)});
    const double high = std::min({(width + 0.5) / across, (height + 0.5) / down,
                                  width / (across - 0.5), height / (down - 0.5)});
    const double middle = (low + high) / 2;
    if (low < high && coversExactly(devicePixels, middle))
        return middle;
    // Never past the screen's edge, at worst a device pixel short of it.
    return std::max(1.0, std::min({factor, width / across, height / down}));
}

double fillingFactor(QSize devicePixels) {
    if (devicePixels.isEmpty())
        return 1.0;
    // A screen smaller than the design's keeps its own pixels: the layout's
    // own rules for a small screen hold there.
    const double factor =
        std::max(1.0, std::min(double(devicePixels.width()) / DesignScreenPixels.width(),
                               double(devicePixels.height()) / DesignScreenPixels.height()));
    return coveringFactor(devicePixels, factor);
}

double displayFactor(QSize devicePixels, std::optional<double> given) {
    if (given && std::isfinite(*given) && *given > 0)
        return coveringFactor(devicePixels, *given);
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
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 17));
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
