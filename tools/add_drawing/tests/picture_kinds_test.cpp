// Pictures as scanners and phones save them: a TIFF of several pages, and
// the HEIC and AVIF photos of phones, which cannot be read here.
#include "book_files.h"
#include "page_fixtures.h"
#include "picture_source.h"
#include "test_book.h"

#include <QFile>

using namespace binimus;
using namespace binimus::add_drawing;
using namespace binimus::add_drawing::test_book;

namespace {

void put16(QByteArray& out, quint32 value) {
    out.append(char(value & 0xFF));
    out.append(char(value >> 8 & 0xFF));
}

void put32(QByteArray& out, quint32 value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A little-endian baseline TIFF holding each picture as an uncompressed
// 8-bit grey image, one after the other (Qt writes one image a file).
QByteArray multiPageTiff(const QList<QImage>& pictures) {
    QByteArray tiff("II*\0", 4);
    put32(tiff, 8);
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const QImage grey = pictures[i].convertToFormat(QImage::Format_Grayscale8);
        const quint32 width = quint32(grey.width());
        const quint32 height = quint32(grey.height());
        constexpr quint32 Entries = 9;
        const quint32 data = quint32(tiff.size()) + 2 + Entries * 12 + 4;
        const quint32 next = i + 1 == pictures.size() ? 0 : (data + width * height + 1) & ~1u;
        put16(tiff, Entries);
        const auto entry = [&](quint32 tag, bool isLong, quint32 value) {
            put16(tiff, tag);
            put16(tiff, isLong ? 4 : 3);
            put32(tiff, 1);
            isLong ? put32(tiff, value) : (put16(tiff, value), put16(tiff, 0));
        };
        entry(256, true, width);          // width
        entry(257, true, height);         // height
        entry(258, false, 8);             // bits a sample
        entry(259, false, 1);             // no compression
        entry(262, false, 1);             // black is zero
        entry(273, true, data);           // where the one strip starts
        entry(277, false, 1);             // one sample a pixel
        entry(278, true, height);         // rows in the strip
        entry(279, true, width * height); // bytes in the strip
        put32(tiff, next);
        for (int y = 0; y < grey.height(); ++y)
            tiff.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
        if (tiff.size() % 2)
            tiff.append('\0');
    }
    return tiff;
}

QImage shapesOn(QSize size) {
    QImage image = paper(size, Qt::white);
    QPainter painter(&image);
    drawShapes(painter, size, 3);
    return image;
}

using PictureKinds = BookTest;

TEST_F(PictureKinds, EachImageOfATiffIsAPage) {
    const QList<QSize> sizes{{600, 500}, {500, 600}, {640, 480}};
    QList<QImage> pictures;
    for (const QSize size : sizes)
        pictures.append(shapesOn(size));
    const QString tiff = writeFile("scan.tiff", multiPageTiff(pictures));

    PictureError error;
    const auto source = PictureSource::open(QFile::encodeName(tiff), &error);
    ASSERT_NE(source, nullptr) << fixtures::said(error);
    ASSERT_EQ(source->pageCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(source->page(i, &error).size(), sizes[i]) << i << ": " << fixtures::said(error);
    EXPECT_EQ(source->pageName("scan.tiff", 1), "scan.tiff page 2");

    const Outcome outcome = add("escaner", {tiff});
    ASSERT_TRUE(outcome.added) << outcome.lines.join('\n').toStdString();
    EXPECT_EQ(book::countPages(drawingFolder("escaner")), 3);
}

TEST_F(PictureKinds, ATiffOfMorePagesThanTheCapIsRefused) {
    const QList<QImage> pictures(MaxImportPages + 1, shapesOn({60, 50}));
    const QString tiff = writeFile("long.tif", multiPageTiff(pictures));
    const Outcome outcome = add("largo", {tiff});
    EXPECT_FALSE(outcome.added);
    EXPECT_TRUE(outcome.lines.join('\n').contains(
        QStringLiteral("hold %1 pages; at most %2").arg(MaxImportPages + 1).arg(MaxImportPages)))
        << outcome.lines.join('\n').toStdString();
}

// The start of an ISO base media file: its "ftyp" box with the brands.
QByteArray isoMedia(const QByteArray& major, const QList<QByteArray>& compatible) {
    QByteArray box;
    const quint32 size = 16 + 4 * quint32(compatible.size());
    box.append(char(size >> 24))
        .append(char(size >> 16))
        .append(char(size >> 8))
        .append(char(size));
    box.append("ftyp").append(major).append(QByteArray(4, '\0'));
    for (const QByteArray& brand : compatible)
        box.append(brand);
    return box + QByteArray::fromHex("0000002c6d657461") + QByteArray(200, '\x11');
}

TEST_F(PictureKinds, APhonesHeicOrAvifPhotoIsNamedWithHowToConvertIt) {
    const struct {
        const char* file;
        QByteArray bytes;
        const char* kind;
    } cases[] = {
        {"IMG_0001.HEIC", isoMedia("heic", {"mif1", "heic"}), "a HEIC photo"},
        {"foto.heif", isoMedia("mif1", {"mif1", "heic"}), "a HEIC photo"},
        {"foto.jpg", isoMedia("heix", {"mif1", "heix"}), "a HEIC photo"},
        {"foto.avif", isoMedia("avif", {"avif", "mif1", "miaf"}), "an AVIF picture"},
        {"foto", isoMedia("mif1", {"mif1", "avif"}), "an AVIF picture"},
    };
    for (const auto& c : cases) {
        PictureError error;
        EXPECT_EQ(PictureSource::open(QFile::encodeName(writeFile(c.file, c.bytes)), &error),
                  nullptr)
            << c.file;
        ASSERT_TRUE(error) << c.file;
        EXPECT_EQ(error->reason, Reason::PhoneFormat) << c.file;
        // The kind is worded when the message is, in the reader's language.
        const QString words = wording(*error);
        EXPECT_TRUE(words.contains(QLatin1String(c.kind)))
            << c.file << ": " << fixtures::said(error);
        EXPECT_TRUE(words.contains(QLatin1String("as JPEG or PNG"))) << fixtures::said(error);
    }
    // A phone's JPEG that only bears the name is read as what it is.
    PictureError error;
    const QString named = save(shapesOn({300, 200}), "real.jpg");
    ASSERT_TRUE(QFile::rename(named, dir.path() + "/photo.heic"));
    const auto jpeg = PictureSource::open(QFile::encodeName(dir.path() + "/photo.heic"), &error);
    ASSERT_NE(jpeg, nullptr) << fixtures::said(error);
    ASSERT_EQ(jpeg->notes.size(), 1);
    EXPECT_EQ(jpeg->notes[0].reason, Reason::ReadAsItsKind);
    EXPECT_EQ(jpeg->page(0, &error).size(), QSize(300, 200));
}

} // namespace
