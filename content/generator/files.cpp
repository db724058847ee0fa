/*
 * Each writer and folder helper turns a false result into BookError through fail, so a single
 * catch in the caller ends the run. artPath joins paths under the art folder that the build names.
 * saveIco also reads its file back and fails if the size that loads is not the size written.
 */
#include "book.h"

#include <QDir>
#include <QFile>

namespace binimus::content {

void fail(const QString& message) {
    throw BookError(message.toStdString());
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        fail(QStringLiteral("cannot create folder %1").arg(path));
}

QString artPath(const QString& relative) {
    // BINIMUS_ART_DIR is a string literal defined at build time; the relative path is joined to it
    // with '/'.
    return QStringLiteral(BINIMUS_ART_DIR) + QLatin1Char('/') + relative;
}

void saveGif(const QString& path, const QImage& image) {
    if (!gif::writeGif(path, image))
        fail(QStringLiteral("cannot write %1").arg(path));
}

void saveGifAnimation(const QString& path, const std::vector<gif::GifFrame>& frames) {
    if (!gif::writeGif(path, frames, true))
        fail(QStringLiteral("cannot write %1").arg(path));
}

void saveBmp24(const QString& path, const QImage& image) {
    // RGB888 makes Qt's BMP writer store 24 bits per pixel with no palette.
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP"))
        fail(QStringLiteral("cannot write %1").arg(path));
}

void saveBmp8(const QString& path, const QImage& image) {
    // An 8-bit picture with a colour table, as the restore button's picture is.
    const QImage indexed =
        image.convertToFormat(QImage::Format_RGB32)
            .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (!indexed.save(path, "BMP"))
        fail(QStringLiteral("cannot write %1").arg(path));
}

void saveIco(const QString& path, const QImage& image) {
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "ICO"))
        fail(QStringLiteral("cannot write %1 (is Qt's ico plugin installed?)").arg(path));
    // A plugin that writes an ICO Qt cannot load at the same size fails here rather than later.
    const QImage back(path);
    if (back.size() != image.size())
        fail(QStringLiteral("%1 does not load back at its size").arg(path));
}

} // namespace binimus::content
