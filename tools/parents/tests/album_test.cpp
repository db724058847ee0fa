/*
 * Checks the album: where a picture sits on a sheet, which paper a locale picks, and the PDF built
 * from the book's coloured pages. The layout tests call albumPictureRect and localePaperSize
 * directly. The PDF tests render each sheet onto white paper with QPdfDocument and measure the
 * share of pixels near a colour. Pages that fail to load are left out and named in the outcome,
 * and a book with no page that loads gives an error and no file.
 */
#include "album.h"
#include "album_page.h"
#include "parents_fixture.h"
#include "picture_file.h"
#include "platform_error.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>

namespace binimus::parents::test {
namespace {

TEST(AlbumLayout, APictureFillsWhatRoomItHasWithoutStretching) {
    struct Case {
        QSize picture, sheet;
        int caption;
        QRect expected;
    } cases[] = {
        {{600, 500}, {1200, 2000}, 100, {0, 450, 1200, 1000}}, // wide: the width decides
        {{500, 1000}, {1200, 1100}, 100, {350, 0, 500, 1000}}, // tall: the height, centred
        {{60, 50}, {1200, 2000}, 100, {0, 450, 1200, 1000}},   // small ones grow
        {{600, 500}, {1200, 1000}, 1000, {599, 0, 1, 1}},      // no room: never vanishes
    };
    for (const Case& test : cases)
        EXPECT_EQ(albumPictureRect(test.picture, test.sheet, test.caption), test.expected)
            << test.picture.width() << "x" << test.picture.height();
}

TEST(AlbumLayout, ThePaperIsTheLocales) {
    EXPECT_EQ(localePaperSize(QLocale(QLocale::English, QLocale::UnitedStates)).id(),
              QPageSize::Letter);
    EXPECT_EQ(localePaperSize(QLocale(QLocale::Spanish, QLocale::Spain)).id(), QPageSize::A4);
    EXPECT_EQ(localePaperSize(QLocale(QLocale::English, QLocale::UnitedKingdom)).id(),
              QPageSize::A4);
}

using Album = ParentsBook;

// The share of a rendered sheet's pixels close to a colour.
double shareOf(const QImage& image, QColor colour) {
    qsizetype near = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A pixel counts as near when the absolute differences of its red, green and blue
            // channels add up to less than 40.
            near += std::abs(pixel.red() - colour.red()) +
                        std::abs(pixel.green() - colour.green()) +
                        std::abs(pixel.blue() - colour.blue()) <
                    40;
        }
    return double(near) / double(image.width() * image.height());
}

// A sheet as printed: the PDF's page on white paper.
QImage onPaper(QPdfDocument& document, int page) {
    // Renders at 210 by 297 pixels, one per millimetre of A4, onto a white image, so transparent
    // parts of the render read as paper.
    QImage paper(210, 297, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, document.render(page, paper.size()));
    return paper;
}

TEST_F(Album, APdfHasOneSheetAPageAndListsThePageThatDoesNotLoad) {
    colour("casa", 1, Qt::red);
    colour("casa", 2, Qt::green);
    colour("zorro", 1, Qt::blue);
    // A damaged coloured page: the book would show the blank page instead.
    QFile damaged(drawingFolder("casa") + "2.bmp");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("BM not a picture");
    damaged.close();

    const QString pdf = dir.path() + "/album.pdf";
    const QLocale spain(QLocale::Spanish, QLocale::Spain);
    const AlbumOutcome outcome = saveAlbumPdf(pdf, book, readColouredPages(book), spain);
    // Three coloured pages, one of them damaged, give two sheets and one skipped name.
    EXPECT_EQ(outcome.sheets, 2);
    EXPECT_EQ(outcome.skipped, QStringList{"casa, page 2"});

    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 2);
    // The Spanish locale selects A4, checked to within one point in each direction.
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    EXPECT_NEAR(document.pagePointSize(0).width(), a4.width(), 1);
    EXPECT_NEAR(document.pagePointSize(0).height(), a4.height(), 1);
    const QImage first = onPaper(document, 0);
    const QImage second = onPaper(document, 1);
    // The page is as wide as the margins allow: 180 of 210 mm, 600:500.
    EXPECT_NEAR(shareOf(first, Qt::red), 180.0 * 150 / (210 * 297), 0.03);
    EXPECT_NEAR(shareOf(second, Qt::blue), 180.0 * 150 / (210 * 297), 0.03);
    EXPECT_EQ(shareOf(first, Qt::blue), 0);
    // The margin is white.
    EXPECT_EQ(first.pixelColor(5, 5), QColor(Qt::white));
    // The second sheet carries the drawing's name as text.
    EXPECT_EQ(document.getAllText(1).text().contains("zorro"), true);
}

TEST_F(Album, NothingIsWrittenWhenNoPageLoads) {
    const QString pdf = dir.path() + "/album.pdf";
    // The first call fails because no page has been coloured yet, and the second because the only
    // coloured page is damaged. Neither call leaves a file.
    EXPECT_THROW(saveAlbumPdf(pdf, book, readColouredPages(book), QLocale()), PlatformError);
    QFile damaged(drawingFolder("zorro") + "1.bmp");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("BM");
    damaged.close();
    EXPECT_THROW(saveAlbumPdf(pdf, book, readColouredPages(book), QLocale()), PlatformError);
    EXPECT_FALSE(QFile::exists(pdf));
}

// A coloured page cut short (a full disk, a copy stopped half way) decodes
// to a picture that is black where the file ends; the book shows the
// uncoloured page instead, and the album leaves it out and names it.
TEST_F(Album, APageTheBookWouldNotShowIsLeftOut) {
    colour("casa", 1, Qt::red);
    colour("casa", 2, Qt::green);
    colour("zorro", 1, Qt::blue);
    const QString cut = drawingFolder("casa") + "2.bmp";
    // Keeps only 6 percent of the file, so the decoded picture ends early.
    ASSERT_TRUE(QFile::resize(cut, QFileInfo(cut).size() * 6 / 100));
    ASSERT_THROW(loadPicture(cut), PlatformError) << "the book's loader refuses it";

    const QString pdf = dir.path() + "/album.pdf";
    const AlbumOutcome outcome = saveAlbumPdf(pdf, book, readColouredPages(book), QLocale());
    EXPECT_EQ(outcome.sheets, 2);
    EXPECT_EQ(outcome.skipped, QStringList{"casa, page 2"});
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 2);
    // Under 1 percent black on either sheet shows that the cut page was not drawn.
    EXPECT_LT(shareOf(onPaper(document, 0), Qt::black), 0.01);
    EXPECT_LT(shareOf(onPaper(document, 1), Qt::black), 0.01);
}

TEST_F(Album, ThePageSavesTheTickedPages) {
    colour("casa", 1, Qt::red);
    colour("zorro", 1, Qt::blue);
    const QString pdf = dir.path() + "/ticked.pdf";
    int asked = 0;
    // The file dialog is replaced by a callback that counts how often it is asked and always
    // answers with the same path.
    AlbumPage page(book, [&](QWidget*) { return ++asked, pdf; });
    page.setRights({.read = true});
    EXPECT_TRUE(page.selectedPages().isEmpty());
    page.saveAsPdf();
    EXPECT_EQ(asked, 0) << "nothing ticked, nothing asked";
    page.selectAll();
    ASSERT_EQ(page.selectedPages().size(), 2);
    page.saveAsPdf();
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 2);
    EXPECT_TRUE(page.findChild<QLabel*>("message")->text().contains("2"));
}

} // namespace
} // namespace binimus::parents::test
