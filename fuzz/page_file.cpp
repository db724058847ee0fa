// A coloured page (n.bmp) of any bytes opened as turning to its page opens
// it: the kept page when it loads completely, else its uncoloured page, so a
// damaged file never hides the drawing.
#include "book_files.h"
#include "fuzz_support.h"
#include "gif_writer.h"
#include "picture_file.h"
#include "platform_error.h"

#include <QDir>

using namespace binimus;

namespace {

// Page 1 of a drawing folder: a small uncoloured page beside the coloured
// one under test.
struct DrawingFolder {
    QString path;
    QImage uncoloured;
};

const DrawingFolder& drawingFolder() {
    static const DrawingFolder folder = [] {
        const QString path = fuzz::scratchFolder() + QStringLiteral("/casa/");
        QDir().mkpath(path);
        QImage page(12, 10, QImage::Format_RGB32);
        page.fill(Qt::white);
        for (int x = 2; x < 10; ++x)
            page.setPixel(x, 5, qRgb(0, 0, 0));
        if (!gif::writeGif(path + book::uncolouredPageName(1), page))
            fuzz::fail("cannot write the uncoloured page");
        return DrawingFolder{path, loadPicture(path + book::uncolouredPageName(1))};
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DrawingFolder& folder = drawingFolder();
    const QString coloured =
        fuzz::writeScratchFile(QStringLiteral("casa/") + book::colouredPageName(1), data, size);
    QImage colouredPicture;
    try {
        colouredPicture = loadPicture(coloured);
    } catch (const PlatformError&) {
        // It does not load: the uncoloured page must show.
    }
    QImage shown;
    try {
        shown = book::loadPage(folder.path, 1);
    } catch (const PlatformError&) {
        fuzz::fail("a damaged coloured page hid its uncoloured page");
    }
    const QImage& expected = colouredPicture.isNull() ? folder.uncoloured : colouredPicture;
    if (shown != expected)
        fuzz::fail("the page shown is neither the coloured page that loads nor the uncoloured one");
    return 0;
}
