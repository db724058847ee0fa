/*
 * Renders SVG files, or SVG markup held in memory, to opaque images and stops the run on any
 * problem. Each public function calls watchSvgWarnings before building its QSvgRenderer. That call
 * clears the warnings gathered by the Qt message handler. render then checks them both before and
 * after painting, so a warning raised while loading or while drawing fails the source.
 */
#include "book.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <mutex>

namespace binimus::content {
namespace {

// QSvgRenderer reports unsupported or broken markup only as warnings; they
// are collected here so that such a source fails the run.
QStringList svgWarnings;
// Messages are passed on to the handler installed before ours, so other logging still sees them.
QtMessageHandler previousHandler = nullptr;

void collectSvgWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only warnings or worse from categories starting with "qt.svg" are kept.
    if (type != QtDebugMsg && type != QtInfoMsg && context.category &&
        QByteArray(context.category).startsWith("qt.svg"))
        svgWarnings << text;
    if (previousHandler)
        previousHandler(type, context, text);
}

void watchSvgWarnings() {
    static std::once_flag once;
    // Installing twice would make collectSvgWarnings its own previous handler and recurse forever.
    std::call_once(once, [] { previousHandler = qInstallMessageHandler(collectSvgWarnings); });
    // This must run before the renderer is built, or warnings from loading would be lost or mixed
    // with earlier ones.
    svgWarnings.clear();
}

QImage render(QSvgRenderer& renderer, const QString& name, QSize size, QColor background) {
    if (!renderer.isValid() || !svgWarnings.isEmpty())
        fail(QStringLiteral("cannot render %1: %2")
                 .arg(name, svgWarnings.join(QLatin1String("; "))));
    // An empty size means the SVG's own default size.
    if (size.isEmpty())
        size = renderer.defaultSize();
    if (size.isEmpty())
        fail(QStringLiteral("%1 has no size").arg(name));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    // Drawing can raise warnings that loading did not.
    if (!svgWarnings.isEmpty())
        fail(QStringLiteral("cannot render %1: %2")
                 .arg(name, svgWarnings.join(QLatin1String("; "))));
    // The background was filled first, so transparent areas take its colour once alpha is dropped.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QSize svgSize(const QString& path) {
    watchSvgWarnings();
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        fail(QStringLiteral("cannot read %1").arg(path));
    return renderer.defaultSize();
}

QImage renderSvg(const QString& path, QSize size, QColor background) {
    if (!QFile::exists(path))
        fail(QStringLiteral("missing source %1").arg(path));
    watchSvgWarnings();
    QSvgRenderer renderer(path);
    return render(renderer, path, size, background);
}

QImage renderSvgText(const QByteArray& svg, QSize size, QColor background) {
    watchSvgWarnings();
    QSvgRenderer renderer(svg);
    return render(renderer, QStringLiteral("generated SVG"), size, background);
}

} // namespace binimus::content
