/*
 * Tests writeGif, which saves one still image or a list of timed frames as a GIF, by writing into
 * the fixture's temporary folder and reading the file back through Qt's image readers. The checks
 * cover exact colours when few are used, bounded error when there are thousands, frame count,
 * delays and loop mark in animations, clearing of mostly transparent pixels without earlier frames
 * showing through, and refusal of empty input or a path into a folder that does not exist.
 */
#include "gif_writer.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace binimus::gif;

namespace {

class GifWriter : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each test writes into its own folder, which
    // QTemporaryDir deletes when the fixture is destroyed.
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

TEST_F(GifWriter, FewColoursRoundTripExactly) {
    // 35 pixels give at most 35 distinct colours, far under a 256-entry palette, so every pixel
    // must come back unchanged; channels stay in range (red and green up to 240, blue up to 24).
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.setPixel(x, y, qRgb(x * 40, y * 60, (x * y) % 256));
    ASSERT_TRUE(writeGif(path("few.gif"), image));
    // Converting to RGB32 makes pixel() return opaque values directly comparable with the source
    // whatever format the reader chose.
    const QImage back = QImage(path("few.gif")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(back.size(), image.size());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
}

// A picture with far more than 256 colours: flat areas (as in cartoon art)
// must keep their exact colour, the rest must stay close.
TEST_F(GifWriter, ManyColoursKeepFlatAreasExactAndTheRestClose) {
    QImage image(128, 96, QImage::Format_RGB32);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128; ++x) {
            // Rows 0-31 are sky and rows 32-47 black; rows 48-95 sweep red 0..254, green 0..235
            // and blue 255..1, giving 128 x 48 = 6144 different colours.
            QRgb colour = qRgb(196, 228, 255); // flat sky
            if (y >= 32 && y < 48)
                colour = qRgb(0, 0, 0);
            else if (y >= 48)
                colour = qRgb(x * 2, (y - 48) * 5, 255 - x * 2); // 6000+ colours
            image.setPixel(x, y, colour);
        }
    ASSERT_TRUE(writeGif(path("many.gif"), image));
    const QImage back = QImage(path("many.gif")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(back.size(), image.size());
    int worst = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128; ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = back.pixel(x, y);
            if (y < 48) {
                ASSERT_EQ(a, b) << "flat area changed at " << x << "," << y;
                continue;
            }
            // Only gradient rows reach here; worst is the largest single-channel difference among
            // them, which must stay within 24.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 24);
}

TEST_F(GifWriter, AnimationCarriesFramesDelaysAndTheLoopMark) {
    std::vector<GifFrame> frames;
    for (int i = 0; i < 3; ++i) {
        QImage frame(10, 8, QImage::Format_RGB32);
        frame.fill(QColor::fromHsv(i * 100, 255, 255));
        // Frames get delays of 5, 6 and 7 hundredths of a second and three hues 100 degrees apart.
        frames.push_back({frame, 5 + i});
    }
    for (const bool loop : {true, false}) {
        const QString file = path(loop ? "loop.gif" : "once.gif");
        ASSERT_TRUE(writeGif(file, frames, loop));
        QImageReader reader(file);
        EXPECT_EQ(reader.imageCount(), 3);
        // Qt reports -1 for a GIF that repeats forever and 0 for one played once.
        EXPECT_EQ(reader.loopCount(), loop ? -1 : 0) << "loop " << loop;
        for (int i = 0; i < 3; ++i) {
            const QImage frame = reader.read();
            ASSERT_FALSE(frame.isNull());
            // The read frame may carry a different alpha byte, so it is forced opaque to match the
            // RGB32 source.
            EXPECT_EQ(frame.pixel(4, 4) | 0xFF000000u, frames[i].image.pixel(4, 4));
            // nextImageDelay is in milliseconds while delayCs is in hundredths, hence the factor
            // 10 (5 cs is 50 ms).
            EXPECT_EQ(reader.nextImageDelay(), 10 * frames[i].delayCs);
        }
    }
}

// Pixels less than half covered are clear in the file, the others keep their
// colour; each frame is whole, so a clear pixel never shows the frame before.
TEST_F(GifWriter, ClearPixelsStayClearAndNoFrameShowsThroughTheNext) {
    QImage first(6, 4, QImage::Format_ARGB32);
    first.fill(qRgba(200, 10, 10, 255));
    first.setPixel(0, 0, qRgba(0, 0, 0, 0));
    first.setPixel(1, 0, qRgba(30, 60, 90, 127));
    first.setPixel(2, 0, qRgba(30, 60, 90, 128));
    QImage second(6, 4, QImage::Format_ARGB32);
    second.fill(qRgba(0, 0, 0, 0));
    second.setPixel(5, 3, qRgb(10, 200, 10));
    // The second frame is clear everywhere but one pixel, so any red found in it would be the
    // first frame showing through.
    ASSERT_TRUE(writeGif(path("clear.gif"), {{first, 10}, {second, 10}}, true));
    QImageReader reader(path("clear.gif"));
    const QImage a = reader.read().convertToFormat(QImage::Format_ARGB32);
    const QImage b = reader.read().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(a.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(a.pixel(1, 0)), 0);
    EXPECT_EQ(a.pixel(2, 0), qRgb(30, 60, 90));
    EXPECT_EQ(a.pixel(3, 2), qRgb(200, 10, 10));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            if (x == 5 && y == 3)
                EXPECT_EQ(b.pixel(x, y), qRgb(10, 200, 10));
            else
                EXPECT_EQ(qAlpha(b.pixel(x, y)), 0) << x << "," << y;
        }
    }
    // A still with clear pixels keeps them too.
    ASSERT_TRUE(writeGif(path("still.gif"), first));
    EXPECT_EQ(qAlpha(QImage(path("still.gif")).convertToFormat(QImage::Format_ARGB32).pixel(0, 0)),
              0);
}

TEST_F(GifWriter, RefusesEmptyInputAndUnwritablePaths) {
    EXPECT_FALSE(writeGif(path("none.gif"), {}, true));
    EXPECT_FALSE(writeGif(path("null.gif"), QImage()));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_FALSE(writeGif(path("no/such/folder/x.gif"), image));
}

} // namespace
