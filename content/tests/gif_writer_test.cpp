#include "gif_writer.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace binimus::content;

namespace {

class GifWriter : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

TEST_F(GifWriter, FewColoursRoundTripExactly) {
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.setPixel(x, y, qRgb(x * 40, y * 60, (x * y) % 256));
    ASSERT_TRUE(writeGif(path("few.gif"), image));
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
        frames.push_back({frame, 5 + i});
    }
    for (const bool loop : {true, false}) {
        const QString file = path(loop ? "loop.gif" : "once.gif");
        ASSERT_TRUE(writeGif(file, frames, loop));
        QImageReader reader(file);
        EXPECT_EQ(reader.imageCount(), 3);
        EXPECT_EQ(reader.loopCount(), loop ? -1 : 0) << "loop " << loop;
        for (int i = 0; i < 3; ++i) {
            const QImage frame = reader.read();
            ASSERT_FALSE(frame.isNull());
            EXPECT_EQ(frame.pixel(4, 4) | 0xFF000000u, frames[i].image.pixel(4, 4));
            EXPECT_EQ(reader.nextImageDelay(), 10 * frames[i].delayCs);
        }
    }
}

TEST_F(GifWriter, RefusesEmptyInputAndUnwritablePaths) {
    EXPECT_FALSE(writeGif(path("none.gif"), {}, true));
    EXPECT_FALSE(writeGif(path("null.gif"), QImage()));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_FALSE(writeGif(path("no/such/folder/x.gif"), image));
}

} // namespace
