#include "enlarged_picture.h"

#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>

namespace binimus {
namespace {

// A page of thin black outlines on white, large enough to be drawn in
// several bands.
QImage outlinePage() {
    QImage page(600, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(40, 30, 500, 240);
    painter.drawLine(0, 0, 599, 299);
    painter.drawLine(0, 150, 599, 150);
    return page;
}

// What a screen enlarged by the factor shows of the picture, drawn at once or
// as the given parts, as partial repaints draw it.
QImage shown(const QImage& picture, double factor, const std::vector<QRect>& parts) {
    QImage screen((QSizeF(picture.size()) * factor).toSize(), QImage::Format_RGB32);
    screen.fill(Qt::red);
    screen.setDevicePixelRatio(factor);
    QPainter painter(&screen);
    for (const QRect& part : parts)
        drawEnlarged(painter, part, picture, part);
    return screen;
}

TEST(EnlargedPicture, PartsAndBandsDrawWhatTheWholeDrawsWithoutSeams) {
    const QImage page = outlinePage();
    for (double factor : {1.28, 1.8, 2.4, 3.6}) {
        const QImage whole = shown(page, factor, {page.rect()});
        const QImage parts = shown(page, factor,
                                   {QRect(0, 0, 600, 97), QRect(0, 97, 211, 203),
                                    QRect(211, 97, 389, 120), QRect(211, 217, 389, 83)});
        // The same picture, to the smoothing's rounding (a few levels, where a
        // part starts), with no gap between the parts or the bands (the
        // screen's red would show through) and no row shifted.
        int apart = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const QRgb a = whole.pixel(x, y), b = parts.pixel(x, y);
                apart += std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 ||
                         std::abs(qBlue(a) - qBlue(b)) > 8 || qGreen(b) < qRed(b) - 8;
            }
        EXPECT_EQ(apart, 0) << factor;
        EXPECT_EQ(whole.pixelColor(0, 0), QColor(Qt::black)) << factor; // nothing left unpainted
        EXPECT_EQ(whole.pixelColor(whole.width() - 1, whole.height() - 1), QColor(Qt::black))
            << factor;
    }
}

TEST(EnlargedPicture, AWholeFactorRepeatsEachPixelAndOthersKeepOutlinesDark) {
    QImage dot(3, 3, QImage::Format_RGB32);
    dot.fill(Qt::white);
    dot.setPixel(1, 1, qRgb(0, 0, 0));
    const QImage twice = shown(dot, 2.0, {dot.rect()});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(twice.pixel(x, y),
                      (x / 2 == 1 && y / 2 == 1) ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                << x << "," << y;
    // At 1.8 the outline pixel's square still holds full black in its middle
    // and fades only at its edge, never to a grey smear across the square.
    const QImage enlarged = shown(dot, 1.8, {dot.rect()});
    EXPECT_EQ(enlarged.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(enlarged.pixel(0, 0), qRgb(255, 255, 255));
}

} // namespace
} // namespace binimus
