// The importer is fed whatever a parent downloaded: files that point
// elsewhere, bombs and huge documents are refused without hanging and
// without memory growing with them.
#include "page_fixtures.h"
#include "picture_source.h"
#include "test_book.h"

#include <QFile>
#include <QPdfWriter>
#include <sys/stat.h>
#include <zlib.h>

using namespace binimus;
using namespace binimus::add_drawing;
using namespace binimus::add_drawing::test_book;

namespace {

class BoundedInput : public BookTest {
protected:
    QString pdf(const QString& name, int pages) const {
        const QString path = dir.path() + '/' + name;
        QPdfWriter writer(path);
        writer.setResolution(72);
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            drawShapes(painter, QSizeF(writer.width(), writer.height()), 3);
        }
        return path;
    }

    // Adds in a child process, so a hang or a crash fails the case instead
    // of the test run.
    void expectRefusedSaying(const QString& picture, const QString& expected) const {
        const ChildRun run = runImport(arguments("cuadro", {picture}), {}, 60);
        EXPECT_EQ(run.status, 1) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(expected)) << run.output.toStdString();
    }
};

QByteArray svgAround(const QByteArray& inside) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
           R"(viewBox="0 0 200 150"><g fill="none" stroke="#000" stroke-width="2">)"
           R"(<circle cx="50" cy="75" r="40"/><rect x="110" y="30" width="60" height="90"/>)"
           R"(<rect x="120" y="40" width="20" height="20"/></g>)" +
           inside + "</svg>";
}

QByteArray gzip(const QByteArray& data) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// A PNG whose header announces a picture of this size, with a few bytes of
// its data: enough for the header to be read.
QByteArray pngHeader(QSize size) {
    const auto be32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>(value >> (24 - 8 * i));
        return bytes;
    };
    const auto chunk = [&](const QByteArray& type, const QByteArray& data) {
        const QByteArray body = type + data;
        const auto crc =
            crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
        return be32(quint32(data.size())) + body + be32(quint32(crc));
    };
    return "\x89PNG\r\n\x1a\n" +
           chunk("IHDR", be32(quint32(size.width())) + be32(quint32(size.height())) +
                             QByteArray("\x08\0\0\0\0", 5)) +
           chunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + chunk("IEND", {});
}

// A picture of too many pixels is refused by its header, before it is
// decoded, whichever of its sides is too long.
TEST_F(BoundedInput, APictureTooLargeIsRefusedByItsHeader) {
    for (const QSize size : {QSize(16, 1000000), QSize(1000000, 16), QSize(5000, 5000)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        const QString path = writeFile("large.png", pngHeader(size));
        PictureError error;
        const auto source = PictureSource::open(QFile::encodeName(path), &error);
        ASSERT_TRUE(source) << fixtures::said(error);
        EXPECT_TRUE(source->page(0, &error).isNull());
        EXPECT_EQ(error ? error->reason : Reason::NotAPicture, Reason::PictureTooLarge)
            << fixtures::said(error);
    }
}

TEST_F(BoundedInput, RefusesPicturesThatReachOutsideThemselvesWithoutWaiting) {
    const QString photo = save(outlinesWithGaps(), "photo.png");
    const QString fifo = dir.path() + "/fifo";
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile png(photo);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = png.readAll();
    const QByteArray nestedSvg = svgAround(R"(<image width="10" height="10" xlink:href=")" +
                                           QFile::encodeName(photo) + R"("/>)");
    const auto image = [](const QString& reference) {
        return svgAround(R"(<image x="0" y="0" width="200" height="150" xlink:href=")" +
                         reference.toUtf8() + R"("/>)");
    };
    const QByteArray bomb = svgAround("<!--" + QByteArray(MaxSvgBytes, ' ') + "-->");
    const struct {
        const char* what;
        QString file;
        QByteArray bytes; // empty: the file is there already
        QString expected;
    } cases[] = {
        {"a picture file", "a.svg", image(photo), "refers to"},
        {"a file: URL", "b.svg", svgAround(R"(<image href="file://)" + photo.toUtf8() + R"("/>)"),
         "refers to"},
        {"a FIFO", "c.svg", image(fifo), "refers to"},
        {"standard input", "d.svg", image("/dev/stdin"), "refers to"},
        {"a style sheet", "e.svg",
         R"(<?xml-stylesheet type="text/css" href="/etc/style.css"?>)" + svgAround(""),
         "style sheet"},
        {"an SVG embedded as data", "f.svg",
         image("data:image/svg+xml;base64," + QString::fromLatin1(nestedSvg.toBase64())),
         "embeds something"},
        {"a compressed SVG bomb", "g.svgz", gzip(bomb), "unpacks to more than 32 MB"},
        {"a PNG named .pdf", "h.pdf", pngBytes, "this file is a PNG picture, not a PDF"},
        {"a FIFO as the picture", "fifo", {}, "not a plain file"},
    };
    const auto before = snapshot(book);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path =
            c.bytes.isEmpty() ? dir.path() + '/' + c.file : writeFile(c.file, c.bytes);
        expectRefusedSaying(path, c.expected);
    }
    EXPECT_EQ(snapshot(book), before);
}

TEST_F(BoundedInput, AnSvgMayEmbedItsPicturesAsData) {
    QFile png(save(outlinesWithGaps(), "photo.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray embedded =
        svgAround(R"(<defs><rect id="x" width="1" height="1"/></defs><use xlink:href="#x"/>)"
                  R"(<image width="200" height="150" xlink:href="data:image/png;base64,)" +
                  png.readAll().toBase64() + R"("/>)");
    EXPECT_FALSE(svgRefusal(embedded).has_value());
    const Outcome outcome = add("incrustado", {writeFile("embedded.svg", embedded)});
    EXPECT_TRUE(outcome.added) << outcome.lines.join('\n').toStdString();
}

// The page count is known before any page is drawn, and pages are drawn one
// at a time: under an address-space cap a few pages above what the importer
// needs for one, a long PDF is refused and a shorter one is added.
TEST_F(BoundedInput, LongPdfsStayUnderAMemoryCap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves its own address space";
#endif
    const QString warmUp = pdf("one.pdf", 1);
    const struct {
        int pages;
        bool added;
        QString expected;
    } cases[] = {
        {300, false, "the pictures hold 300 pages; at most 100 pages"},
        {12, true, "Page 12 of"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        const QString path = pdf(QStringLiteral("%1.pdf").arg(c.pages), c.pages);
        makeBook(dir.path() + QStringLiteral("/book-%1").arg(c.pages));
        // Twelve pages kept at once would need about 90 MB more. The cap is
        // on address space: one malloc arena, so that the 64 MB each further
        // arena reserves (as many as the threads happened to contend) is not
        // counted as memory used.
        const ChildRun run = runImport(arguments("libro", {path}),
                                       {{WarmUpVariable, QFile::encodeName(warmUp)},
                                        {CapVariable, QByteArray("80")},
                                        {"MALLOC_ARENA_MAX", QByteArray("1")}},
                                       120);
        EXPECT_EQ(run.status, c.added ? 0 : 1) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(c.expected)) << run.output.toStdString();
    }
}

} // namespace
