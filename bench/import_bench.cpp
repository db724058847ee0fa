// What importing a parent's pages costs: forty A4 sheets scanned at 300 dpi
// added to a book (wall time, and how many cores the import kept busy), and
// a hundred-page PDF previewed as --preview does (the process's peak memory: run that one
// alone, with --benchmark_filter=PreviewHundredPdfPages, for a true figure).
#include "add_drawing.h"
#include "book_layout.h"
#include "scanned_paper.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using namespace binimus;

// A line drawing of a few closed shapes, a different one for each seed.
void drawShapes(QPainter& painter, QRectF area, int seed) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const qreal w = area.width(), h = area.height();
    const qreal x = area.x(), y = area.y();
    const qreal shift = (seed % 5) * 0.02;
    painter.drawEllipse(QRectF(x + w * (0.05 + shift), y + h * 0.08, w * 0.4, h * 0.35));
    painter.drawLine(QPointF(x + w * (0.25 + shift), y + h * 0.08),
                     QPointF(x + w * (0.25 + shift), y + h * 0.43));
    painter.drawRect(QRectF(x + w * 0.55, y + h * 0.1, w * 0.35, h * 0.3));
    painter.drawRect(QRectF(x + w * 0.1, y + h * 0.55, w * 0.3, h * 0.35));
    painter.drawEllipse(QRectF(x + w * 0.5, y + h * 0.5, w * 0.4, h * 0.4));
    painter.drawLine(QPointF(x + w * 0.5, y + h * 0.7), QPointF(x + w * 0.9, y + h * 0.7));
}

// An A4 sheet at 300 dpi as a scanner gives it: grey soft outlines, uneven
// noisy paper.
QImage scannedSheet(int seed) {
    QImage sheet(2480, 3508, QImage::Format_RGB32);
    sheet.fill(QColor(246, 243, 236));
    QPainter painter(&sheet);
    painter.setPen(QPen(QColor(90, 90, 90), 9));
    drawShapes(painter, QRectF(140, 250, 2200, 3000), seed);
    painter.end();
    addScannerNoise(sheet, static_cast<quint32>(seed));
    return sheet;
}

QString emptyBook(const QString& at) {
    QDir().mkpath(at + book::layout::LogosFolder);
    QDir().mkpath(at + book::layout::DrawingsFolder);
    return at;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void AddFortyScannedA4Pages(benchmark::State& state) {
    QTemporaryDir dir;
    add_drawing::Request request;
    // Forty files, each scanned on its own, as a scanner's folder holds them.
    for (int i = 0; i < 40; ++i) {
        const QString path = dir.path() + QStringLiteral("/scan%1.png").arg(i, 2, 10, QChar('0'));
        scannedSheet(i).save(path);
        request.pictures.append(QFile::encodeName(path));
    }
    request.name = "escaneos";
    int run = 0;
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        request.book =
            QFile::encodeName(emptyBook(dir.path() + QStringLiteral("/book%1").arg(run++)));
        state.ResumeTiming();
        const double cpuBefore = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const add_drawing::Outcome outcome = add_drawing::addDrawing(request);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += cpuSeconds() - cpuBefore;
        if (!outcome.added)
            state.SkipWithError(qPrintable(outcome.lines.join('\n')));
    }
    state.counters["cores"] = wall > 0 ? cpu / wall : 0;
    state.counters["s_per_page"] = wall / 40 / std::max(1, run);
}
BENCHMARK(AddFortyScannedA4Pages)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// The resident memory's high-water mark (VmHWM), which Linux lets a
// process reset; getrusage's peak cannot be.
void resetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double peakMemoryMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void PreviewHundredPdfPages(benchmark::State& state) {
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/cien.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(150);
        QPainter painter(&writer);
        for (int page = 0; page < 100; ++page) {
            if (page > 0)
                writer.newPage();
            painter.setPen(QPen(Qt::black, 4));
            drawShapes(painter, QRectF(QPointF(), painter.viewport().size()), page);
        }
    }
    add_drawing::Request request;
    request.book = QFile::encodeName(emptyBook(dir.path() + QStringLiteral("/book")));
    request.name = "cien";
    request.pictures.append(QFile::encodeName(pdf));
    // The process's peak so far (the scans added before, in this same
    // program) is forgotten: the figure is the preview's own.
    resetPeakMemory();
    for (auto _ : state) {
        const add_drawing::Preview preview = add_drawing::previewDrawing(request);
        if (preview.pages.size() != 100)
            state.SkipWithError("the preview did not hold 100 pages");
        // As --preview does: the sheet of every page beside its source.
        const QImage sheet = add_drawing::previewSheet(preview);
        benchmark::DoNotOptimize(sheet);
    }
    state.counters["peak_MB"] = peakMemoryMB();
}
BENCHMARK(PreviewHundredPdfPages)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
