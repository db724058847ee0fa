// What cleaning a parent's page costs: an A4 sheet scanned at 300 dpi
// (2480 x 3508), its outlines grey and soft, the paper uneven and noisy.
#include "page_cleaning.h"
#include "picture_file.h"
#include "scanned_paper.h"

#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

QImage scannedSheet(const QString& page, double lineLevel) {
    const QImage drawing = binimus::loadPicture(QStringLiteral(BINIMUS_PROGRAM_DIR) + page);
    QImage sheet(2480, 3508, QImage::Format_RGB32);
    sheet.fill(QColor(246, 243, 236));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Multiply keeps the paper's tint where the drawing is white (white times paper is paper) and
    // darkens only under its lines.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    const QImage grey = drawing.scaled(2200, 3000, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage soft = grey.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < soft.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(soft.scanLine(y));
        for (int x = 0; x < soft.width(); ++x) {
            // Lifts every grey towards white by lineLevel: at 0.4 a black outline (grey 0) becomes
            // 0 × 0.6 + 255 × 0.4 = 102, while white stays 255.
            const int level = static_cast<int>(qGray(line[x]) * (1 - lineLevel) + 255 * lineLevel);
            line[x] = qRgb(level, level, level);
        }
    }
    // Centred across the sheet, 250 pixels below its top edge.
    painter.drawImage((sheet.width() - soft.width()) / 2, 250, soft);
    painter.end();
    // Noise is added after the drawing so the outlines carry it too; the fixed seed gives every
    // run the same sheet.
    addScannerNoise(sheet, 3);
    return sheet;
}

void CleanScannedA4(benchmark::State& state) {
    const QImage sheet = scannedSheet(QStringLiteral("/dibujos/castillo/1.gif"), 0.4);
    // The sheet is built once, off the clock, so each iteration cleans identical input.
    for (auto _ : state) {
        const binimus::pages::CleanedPage page = binimus::pages::cleanPicture(sheet, false);
        if (page.refusal)
            state.SkipWithError("the sheet was refused");
        benchmark::DoNotOptimize(page.page);
    }
}
BENCHMARK(CleanScannedA4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
