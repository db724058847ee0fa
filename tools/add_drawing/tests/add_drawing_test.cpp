/*
 * Builds line-art pictures in memory (antialiased scans with specks, uneven lighting, gaps, PDF,
 * SVG, GIF87a) and photo-like noise, saves them in several formats and imports them into the book
 * that the BookTest fixture prepares. Successful imports are checked page by page: each page is
 * pure black and white, fits the viewport, has enough closed regions, and takes a bucket fill in
 * exactly one region. Refused imports are checked by their reasons and by comparing snapshots of
 * the book before and after, so nothing may be written when an import is refused or fails partway.
 * The last test checks only the command-line parser.
 */
#include "add_drawing.h"
#include "book_files.h"
#include "book_layout.h"
#include "colour.h"
#include "flood_fill.h"
#include "gif_writer.h"
#include "page_cleaning.h"
#include "page_fixtures.h"
#include "picture_file.h"
#include "picture_source.h"
#include "test_book.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace binimus;
using namespace binimus::add_drawing;
using namespace binimus::add_drawing::test_book;

namespace {

QImage antiAliasedScanWithSpecks() {
    QImage image = paper(QSize(1000, 800));
    QPainter painter(&image);
    drawShapes(painter, image.size(), 1.6);
    // The fixed seed puts the 300 dark dots in the same places on every run, so the exact region
    // count that the test asserts after cleaning stays stable.
    QRandomGenerator random(7);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 60));
    for (int i = 0; i < 300; ++i)
        painter.drawEllipse(QPointF(random.bounded(1000), random.bounded(800)), 0.8, 0.8);
    painter.end();
    return image;
}

// A sheet photographed under a lamp: bright on one side, deep shadow on the
// other, the shadow darker than faint ink on the bright side.
QImage unevenLighting() {
    QImage image(900, 700, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Integer arithmetic on the 900-pixel width: x=0 gives 250 and x=899 gives
            // 250-134850/900 = 250-149 = 101. Blue sits 5 below the other two channels, so the
            // paper is never a neutral grey.
            const int level = 250 - (x * 150) / image.width();
            image.setPixel(x, y, qRgb(level, level, level - 5));
        }
    QPainter painter(&image);
    // Multiply darkens the gradient where the shapes are drawn instead of painting over it, so the
    // lighting still shows under and around the ink.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    drawShapes(painter, image.size(), 3);
    painter.end();
    return image;
}

QImage photoLikeNoise() {
    QImage image(640, 480, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The base steps through 60, 90 and 120 in 80×60 blocks, for example x=100, y=70 gives
            // (1+1)%3*30+60 = 120. The noise is ±40 clamped to 0..255, and level 120 becomes the
            // colour (120, 100, 135), so nothing here is line art.
            const int base = 60 + (x / 80 + y / 60) % 3 * 30;
            const int level = std::clamp(base + int(random.bounded(80)) - 40, 0, 255);
            image.setPixel(x, y, qRgb(level, level / 2 + 40, 255 - level));
        }
    return image;
}

// Adds a check of every page of an imported drawing to the shared book fixture.
class AddDrawing : public test_book::BookTest {
protected:
    // Every page of the drawing loads with the book's own rules, is pure
    // black and white, fits the viewport, and the bucket fills one of its
    // regions without spilling into another.
    void expectColourablePages(const QString& name, int pages) const {
        const QString folder = drawingFolder(name);
        ASSERT_EQ(book::countPages(folder), pages);
        for (int n = 1; n <= pages; ++n) {
            SCOPED_TRACE(n);
            QImage page = book::loadPage(folder, n).convertToFormat(QImage::Format_RGB32);
            EXPECT_LE(page.width(), ViewportSize.width());
            EXPECT_LE(page.height(), ViewportSize.height());
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x) {
                    // Masking keeps RGB only, so alpha does not matter; any grey or coloured pixel
                    // left by cleaning fails here.
                    const QRgb c = page.pixel(x, y) & 0xFFFFFFu;
                    ASSERT_TRUE(c == 0 || c == 0xFFFFFFu) << x << "," << y;
                }
            const int regions = pages::countClosedRegions(page);
            ASSERT_GE(regions, pages::MinRegions);
            // A fill whose bounding box touches the page edge is the outside background. For a
            // 600×500 page, inner spans x 1..598 and y 1..498.
            const QRect inner = page.rect().adjusted(1, 1, -1, -1);
            bool filledOne = false;
            for (int y = 0; y < page.height() && !filledOne; ++y)
                for (int x = 0; x < page.width() && !filledOne; ++x) {
                    if ((page.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                        continue;
                    // Each attempt paints a fresh copy, so a fill that leaked to the edge does not
                    // spoil the next try.
                    QImage trial = page;
                    const QRect filled = canvas::floodFillSurface(trial, {x, y}, colours::Red);
                    if (!inner.contains(filled))
                        continue;
                    // One region took the paint; every other stays white.
                    EXPECT_EQ(pages::countClosedRegions(trial), regions - 1);
                    filledOne = true;
                }
            EXPECT_TRUE(filledOne);
        }
    }
};

TEST_F(AddDrawing, CleansAScanWithGreyEdgesAndSpecks) {
    // One PNG with grey antialiased edges and 300 specks, imported as a new drawing.
    const Outcome outcome = add("barco", {save(antiAliasedScanWithSpecks(), "scan.png")});
    ASSERT_TRUE(outcome.added) << outcome.lines.join('\n').toStdString();
    expectColourablePages("barco", 1);
    // The specks are gone: exactly the four regions of the shapes remain.
    const QImage page = loadPicture(drawingFolder("barco") + "1.gif");
    EXPECT_EQ(pages::countClosedRegions(page), 4);
    // A new drawing enters the catalogue with a logo of the logo's size.
    const QImage logo = loadPicture(book + book::layout::LogosFolder + "/barco.gif");
    EXPECT_EQ(logo.size(), LogoSize);
    EXPECT_TRUE(outcome.lines.last().contains("drawing 1 of 3"))
        << outcome.lines.last().toStdString();
    EXPECT_TRUE(outcome.lines.first().contains("4 closed regions"));
}

TEST_F(AddDrawing, ClosesTwoPixelGapsInOutlines) {
    // Without closing, the bucket would pour out of each box.
    EXPECT_EQ(pages::countClosedRegions(outlinesWithGaps()), 0);
    const Outcome outcome = add("cajas", {save(outlinesWithGaps(), "gaps.bmp")});
    ASSERT_TRUE(outcome.added) << outcome.lines.join('\n').toStdString();
    expectColourablePages("cajas", 1);
    EXPECT_EQ(pages::countClosedRegions(loadPicture(drawingFolder("cajas") + "1.gif")), 3);
}

TEST_F(AddDrawing, SurvivesUnevenLighting) {
    // Checks the cleaner on its own first, so a failure here points at cleaning and not at the
    // import steps.
    const pages::CleanedPage cleaned = pages::cleanPicture(unevenLighting(), false);
    ASSERT_FALSE(cleaned.refusal) << static_cast<int>(*cleaned.refusal);
    EXPECT_EQ(cleaned.measures.regions, 4);
    const Outcome outcome = add("lampara", {save(unevenLighting(), "lamp.jpg")});
    ASSERT_TRUE(outcome.added) << outcome.lines.join('\n').toStdString();
    expectColourablePages("lampara", 1);
}

TEST_F(AddDrawing, EachPageOfAPdfBecomesAPage) {
    const QString pdf = dir.path() + "/two.pdf";
    {
        // The inner scope ends the painter and the writer, which finishes the PDF file before the
        // import reads it.
        QPdfWriter writer(pdf);
        writer.setResolution(150);
        QPainter painter(&writer);
        const QSizeF size(writer.width(), writer.height());
        drawShapes(painter, size, 4);
        writer.newPage();
        // Page two is a rectangle cut by one vertical and one horizontal line into four cells,
        // which is the 4 regions checked on page 2.
        painter.drawRect(QRectF(size.width() * 0.1, size.height() * 0.1, size.width() * 0.8,
                                size.height() * 0.8));
        painter.drawLine(QPointF(size.width() * 0.5, size.height() * 0.1),
                         QPointF(size.width() * 0.5, size.height() * 0.9));
        painter.drawLine(QPointF(size.width() * 0.1, size.height() * 0.5),
                         QPointF(size.width() * 0.9, size.height() * 0.5));
    }
    // The fourth argument turns on the small option, which is why the drawing is looked up under
    // the name libropeque.
    const Outcome outcome = add("libro", {pdf}, false, true);
    ASSERT_TRUE(outcome.added) << outcome.lines.join('\n').toStdString();
    // --small puts the small mark in the name.
    expectColourablePages("libropeque", 2);
    EXPECT_EQ(pages::countClosedRegions(loadPicture(drawingFolder("libropeque") + "2.gif")), 4);
    EXPECT_TRUE(QFile::exists(book + book::layout::LogosFolder + "/libropeque.gif"));
}

TEST_F(AddDrawing, TakesTheLogoFromAPictureWhenGiven) {
    // The picture is taller than it is wide, so when it is fitted into the logo it leaves white
    // margins at the sides, as the check at the left edge expects.
    QImage face(200, 300, QImage::Format_RGB32);
    face.fill(QColor(255, 200, 0));
    Request withLogo = request("cara", {save(outlinesWithGaps(), "gaps.png")});
    // The request holds file paths as bytes in the local encoding.
    withLogo.logo = QFile::encodeName(save(face, "face.png"));
    ASSERT_TRUE(addDrawing(withLogo).added);
    const QImage logo = loadPicture(book + book::layout::LogosFolder + "/cara.gif");
    EXPECT_EQ(logo.size(), LogoSize);
    // The picture fills the logo's middle; white is left beside it.
    EXPECT_NE(logo.pixel(LogoSize.width() / 2, LogoSize.height() / 2) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(logo.pixel(0, LogoSize.height() / 2) & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(AddDrawing, DrawsAnSvg) {
    const QString svg = dir.path() + "/flower.svg";
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The two concentric circles give a disc and a ring, and the rectangle gives one more region:
    // the 3 regions checked on the page.
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 150">
<g fill="none" stroke="#000" stroke-width="1">
<circle cx="60" cy="75" r="40"/><circle cx="60" cy="75" r="15"/>
<rect x="120" y="30" width="60" height="90"/></g></svg>)");
    file.close();
    const Outcome outcome = add("flor", {svg});
    ASSERT_TRUE(outcome.added) << outcome.lines.join('\n').toStdString();
    expectColourablePages("flor", 1);
    EXPECT_EQ(pages::countClosedRegions(loadPicture(drawingFolder("flor") + "1.gif")), 3);
}

TEST_F(AddDrawing, AppendsAfterTheUnbrokenRunOnlyWhenAsked) {
    const QString scan = save(antiAliasedScanWithSpecks(), "scan.webp");
    // A stray page beyond a hole is not part of the drawing and stays.
    QFile::copy(drawingFolder("casa") + "1.gif", drawingFolder("casa") + "5.gif");
    const auto before = snapshot(book);
    // Without the append option, an existing name is refused and the snapshot shows the book
    // untouched.
    const Outcome refusedOutcome = add("casa", {scan});
    EXPECT_FALSE(refusedOutcome.added);
    EXPECT_EQ(reasonsOf(refusedOutcome.refusals), QList{Reason::DrawingExists});
    EXPECT_EQ(snapshot(book), before);

    // A coloured page left from an earlier page 3 would hide the new page 3.
    QFile::copy(drawingFolder("casa") + "1.gif", drawingFolder("casa") + "3.bmp");
    EXPECT_EQ(reasonsOf(add("casa", {scan}, true).refusals), QList{Reason::ColouredPageLeft});
    // The blocking file is removed so that the book matches the earlier snapshot again before the
    // append that should succeed.
    QFile::remove(drawingFolder("casa") + "3.bmp");
    EXPECT_EQ(snapshot(book), before);

    // The same scan twice fills pages 3 and 4, joining the stray page 5 into a run of five.
    const Outcome outcome = add("casa", {scan, scan}, true);
    ASSERT_TRUE(outcome.added) << outcome.lines.join('\n').toStdString();
    // The new pages 3 and 4 close the hole, so the stray page now follows them.
    EXPECT_EQ(book::countPages(drawingFolder("casa")), 5);
    EXPECT_TRUE(outcome.lines.join('\n').contains("page 5 was already there"));
    // The stray page and the existing logo keep their exact bytes, so the append overwrote
    // neither.
    EXPECT_EQ(snapshot(book).at("/dibujos/casa/5.gif"), before.at("/dibujos/casa/5.gif"));
    EXPECT_EQ(snapshot(book).at("/logos/casa.gif"), before.at("/logos/casa.gif"));
    EXPECT_TRUE(outcome.lines[0].startsWith("Page 3 "));
    EXPECT_TRUE(outcome.lines[1].startsWith("Page 4 "));
    EXPECT_TRUE(outcome.lines.last().contains("drawing 1 of 2"));
}

TEST_F(AddDrawing, AppendingToAFolderWithoutALogoGivesItOne) {
    // An empty drawing folder with no logo: the append fills page 1 and the logo is written as
    // well.
    ASSERT_TRUE(QDir().mkpath(drawingFolder("suelto")));
    const Outcome outcome = add("suelto", {save(outlinesWithGaps(), "gaps.png")}, true);
    ASSERT_TRUE(outcome.added) << outcome.lines.join('\n').toStdString();
    expectColourablePages("suelto", 1);
    EXPECT_EQ(loadPicture(book + book::layout::LogosFolder + "/suelto.gif").size(), LogoSize);
}

TEST_F(AddDrawing, RefusesAPhotoAndWritesNothing) {
    const auto before = snapshot(book);
    // A good page beside the photos goes in only with them: not at all.
    const Outcome outcome =
        add("foto", {save(outlinesWithGaps(), "good.png"), save(photoLikeNoise(), "noise.png"),
                     save(fixtures::photo().picture, "photo.jpg")});
    EXPECT_FALSE(outcome.added);
    EXPECT_EQ(reasonsOf(outcome.refusals), QList({Reason::PagePainted, Reason::PagePainted}))
        << outcome.lines.join('\n').toStdString();
    EXPECT_EQ(snapshot(book), before);
}

// Older scanners write the first GIF version: it reads as any GIF.
TEST_F(AddDrawing, ReadsAGifOfTheFirstVersion) {
    // Only the six-byte signature changes to the older version. The file is opened with
    // PictureSource directly, so this test checks only the reader.
    QByteArray gif = gif::encodeGif(outlinesWithGaps());
    ASSERT_TRUE(gif.startsWith("GIF89a"));
    gif.replace(0, 6, "GIF87a");
    QFile file(dir.path() + "/old.gif");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gif);
    file.close();
    PictureError error;
    const auto source = PictureSource::open(QFile::encodeName(file.fileName()), &error);
    ASSERT_TRUE(source) << fixtures::said(error);
    EXPECT_EQ(source->page(0, &error).size(), QSize(600, 500)) << fixtures::said(error);
}

// The count is known before any page is drawn: a hundred pages are taken
// (these are blank, so refused one by one), a hundred and one are not.
TEST_F(AddDrawing, TakesAtMostAHundredPagesAtOnce) {
    // A tiny white page is cheap to repeat and is refused as blank one page at a time.
    const QString blank = save(paper(QSize(40, 30), Qt::white), "blank.png");
    for (const int pages : {MaxImportPages, MaxImportPages + 1}) {
        SCOPED_TRACE(pages);
        const Outcome outcome = add("muchas", QStringList(pages, blank));
        EXPECT_FALSE(outcome.added);
        const QList<Reason> reasons = reasonsOf(outcome.refusals);
        // At the limit, every page is read and refused on its own. One more page gives a single
        // TooManyPages and no page reasons, which shows the count is checked before any page is
        // read.
        if (pages > MaxImportPages)
            EXPECT_EQ(reasons, QList{Reason::TooManyPages});
        else
            EXPECT_EQ(reasons, QList<Reason>(pages, Reason::PageBlank));
    }
}

TEST_F(AddDrawing, RefusesOpenOutlines) {
    // The two strokes cross but their ends stay 20 pixels from the edges, so they enclose nothing
    // and the page is refused for too few regions.
    QImage open = paper(QSize(400, 300), Qt::white);
    QPainter painter(&open);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(20, 20, 380, 280);
    painter.drawLine(20, 280, 200, 20);
    painter.end();
    const Outcome outcome = add("rayas", {save(open, "open.png")});
    EXPECT_FALSE(outcome.added);
    EXPECT_EQ(reasonsOf(outcome.refusals), QList{Reason::PageFewRegions});
    // A refused new drawing leaves no folder behind.
    EXPECT_FALSE(QFile::exists(drawingFolder("rayas")));
}

TEST_F(AddDrawing, RefusesNamesThatEscapeOrHide) {
    const QString scan = save(outlinesWithGaps(), "gaps.png");
    const auto before = snapshot(book);
    // The names cover a parent escape, both separator kinds, a bare dot-dot, an empty name, a
    // hidden leading dot, a tab and a leading space. Each must be refused by both nameRefusal and
    // add.
    for (const QString& name :
         {QString("../fuera"), QString("a/b"), QString("a\\b"), QString(".."), QString(""),
          QString(".oculto"), QString("tab\tname"), QString(" gato")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(nameRefusal(name).has_value());
        EXPECT_FALSE(add(name, {scan}).added);
    }
    EXPECT_EQ(snapshot(book), before);
    // The escaping name must not have created a folder next to the book in the test's temporary
    // folder.
    EXPECT_FALSE(QFile::exists(dir.path() + "/fuera"));
    // The plain word is accepted, so the refusals above come from the added characters.
    EXPECT_FALSE(nameRefusal("gato").has_value());
}

TEST_F(AddDrawing, AFailureHalfwayLeavesTheBookAsItWas) {
    const QString good = save(outlinesWithGaps(), "gaps.png");
    const auto before = snapshot(book);
    // The second picture cannot be read: the first is not added alone.
    EXPECT_FALSE(add("mitad", {good, dir.path() + "/missing.png"}).added);
    EXPECT_EQ(snapshot(book), before);
    // The last move cannot be made (something sits where the logo goes):
    // the drawing already moved into place is taken back.
    ASSERT_TRUE(QDir().mkpath(book + book::layout::LogosFolder + "/mitad.gif"));
    const auto blocked = snapshot(book);
    const Outcome outcome = add("mitad", {good, good});
    EXPECT_FALSE(outcome.added);
    // The snapshot taken with the blocking folder present must match exactly, so that folder
    // survives as well.
    EXPECT_EQ(snapshot(book), blocked);
}

TEST(AddDrawingArguments, ReadsOptionsAndRefusesWrongOnes) {
    Request request;
    // parseArguments returns a reason only on error, so an empty result means these options
    // parsed.
    EXPECT_FALSE(parseArguments(
        {"--book", "/b", "--small", "--logo", "l.png", "--append", "gato", "1.png", "2.pdf"},
        "/default", &request));
    EXPECT_EQ(request.book, "/b");
    EXPECT_TRUE(request.small);
    EXPECT_TRUE(request.append);
    EXPECT_EQ(request.logo, "l.png");
    EXPECT_EQ(request.name, "gato");
    EXPECT_EQ(request.pictures, QList<QByteArray>({"1.png", "2.pdf"}));
    Request plain;
    EXPECT_FALSE(parseArguments({"gato", "1.png"}, "/default", &plain));
    EXPECT_EQ(plain.book, "/default");
    // Refused inputs: a name with no picture, --book with no value, and an unknown option.
    for (const QList<QByteArray>& wrong : {QList<QByteArray>{"gato"}, QList<QByteArray>{"--book"},
                                           QList<QByteArray>{"--colour", "gato", "1.png"}}) {
        Request r;
        EXPECT_TRUE(parseArguments(wrong, "/default", &r).has_value());
    }
}

} // namespace
