#pragma once

#include <QImage>
#include <QRandomGenerator>
#include <algorithm>

// A sheet as a scanner sees paper: a little noise on every pixel, darker
// towards the bottom as under a lamp. The cleaning benchmarks start from it.
inline void addScannerNoise(QImage& sheet, quint32 seed) {
    QRandomGenerator random(seed);
    for (int y = 0; y < sheet.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        const int shade = y / 60;
        for (int x = 0; x < sheet.width(); ++x) {
            const int noise = static_cast<int>(random.bounded(12)) - 6 - shade;
            line[x] = qRgb(std::clamp(qRed(line[x]) + noise, 0, 255),
                           std::clamp(qGreen(line[x]) + noise, 0, 255),
                           std::clamp(qBlue(line[x]) + noise, 0, 255));
        }
    }
}
