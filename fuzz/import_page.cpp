// The importer on one file from a parent: read (a PDF, an SVG or a raster
// picture, told apart by their first bytes as a file's name would tell them),
// cleaned, measured and judged as a page of the book, with the importer's own
// caps.
#include "add_drawing.h"
#include "fuzz_support.h"
#include "page_cleaning.h"
#include "picture_source.h"

#include <QByteArrayView>
#include <QFile>
#include <memory>

using namespace binimus;

namespace {

QString nameFor(QByteArrayView head) {
    if (head.startsWith("%PDF"))
        return QStringLiteral("drawing.pdf");
    if (head.startsWith("\x1f\x8b"))
        return QStringLiteral("drawing.svgz");
    if (head.contains("<svg"))
        return QStringLiteral("drawing.svg");
    return QStringLiteral("drawing.picture"); // a raster format, found from its bytes
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::startGuiApplication();
    const QByteArrayView head(data, static_cast<qsizetype>(std::min<std::size_t>(size, 256)));
    const QString path = fuzz::writeScratchFile(nameFor(head), data, size);
    add_drawing::PictureError error;
    const std::unique_ptr<add_drawing::PictureSource> source =
        add_drawing::PictureSource::open(QFile::encodeName(path), &error);
    // Every refusal says why, in words.
    const auto saysWhy = [&] {
        if (!error || add_drawing::wording(*error).isEmpty())
            fuzz::fail("a file refused without its reason");
    };
    if (!source) {
        saysWhy();
        return 0;
    }
    // The importer refuses a file of more pages before drawing any.
    if (source->pageCount() > add_drawing::MaxImportPages)
        return 0;
    for (int index = 0; index < source->pageCount(); ++index) {
        const QImage picture = source->page(index, &error);
        if (picture.isNull()) {
            saysWhy();
            continue;
        }
        const pages::CleanedPage cleaned = pages::cleanPicture(picture, false);
        if (!cleaned.refusal &&
            !pages::pageProblems(pages::measurePage(cleaned.page), cleaned.tier, false).isEmpty())
            fuzz::fail("an accepted page does not keep the page standard");
    }
    return 0;
}
