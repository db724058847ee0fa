// loadPicture on bytes from anywhere: the GIF, BMP and icon structure checks,
// the size caps and Qt's decode after them. The format is read from the
// bytes, whatever the file's name, as when the book opens a picture.
#include "fuzz_support.h"
#include "picture_file.h"
#include "platform_error.h"

using namespace binimus;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::writeScratchFile(QStringLiteral("picture.gif"), data, size);
    QImage picture;
    try {
        picture = loadPicture(path);
    } catch (const PlatformError&) {
        return 0; // refused: what a damaged file should get
    }
    if (picture.isNull() || picture.width() > MaxPictureSide || picture.height() > MaxPictureSide ||
        qint64{picture.width()} * picture.height() > MaxPicturePixels)
        fuzz::fail("a picture outside the caps loaded");
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        fuzz::fail("a picture loaded in a format the canvas does not take");
    return 0;
}
