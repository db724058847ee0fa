// What a click costs at the size a child meets: the bucket and the texture
// fill on the default book's pages (about 600 x 520), each press followed by
// the repaint of the changed rectangle through the picture box, as the
// canvas does it.
//   BookBucket/margin    the white around the drawing, the page's largest region
//   BookBucket/shapes    presses inside the drawing's shapes
//   BookTexture/margin, BookTexture/shapes   the same with the book's first texture
// One iteration is one press; the presses cycle through every page of the
// book. The page is put back off the clock after each press.
#include "picture_box.h"
#include "widget_access.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using binimus::PictureBox;

struct Press {
    std::size_t page; // into bookPages()
    QPoint seed;
};

constexpr QRgb kOutline = 0xFF000000u;

// The nearest pixel at or right of p that is not outline, on p's row.
QPoint offOutline(const QImage& page, QPoint p) {
    while (p.x() + 1 < page.width() && page.pixel(p) == kOutline)
        p.rx()++;
    return p;
}

QStringList sortedEntries(const QString& folder, QDir::Filters filters) {
    return QDir(folder).entryList(filters, QDir::Name);
}

// Every page of the default book the build draws beside the program.
const std::vector<QImage>& bookPages() {
    static const std::vector<QImage> pages = [] {
        std::vector<QImage> found;
        const QString drawings = QStringLiteral(BINIMUS_PROGRAM_DIR "/dibujos");
        for (const QString& drawing : sortedEntries(drawings, QDir::Dirs | QDir::NoDotAndDotDot))
            for (int n = 1;; ++n) {
                QImage page(drawings + '/' + drawing + '/' + QString::number(n) + ".gif");
                if (page.isNull())
                    break;
                found.push_back(page.convertToFormat(QImage::Format_RGB32));
            }
        return found;
    }();
    return pages;
}

std::vector<Press> presses(bool margin) {
    std::vector<Press> all;
    for (std::size_t i = 0; i < bookPages().size(); ++i) {
        const QImage& page = bookPages()[i];
        if (margin) {
            all.push_back({i, QPoint(2, 2)});
            continue;
        }
        const int w = page.width();
        const int h = page.height();
        for (const QPoint p : {QPoint(w / 2, h / 2), QPoint(w / 3, h / 3), QPoint(2 * w / 3, h / 2),
                               QPoint(w / 2, 2 * h / 3)})
            all.push_back({i, offOutline(page, p)});
    }
    return all;
}

QImage bookTexture() {
    const QString folder = QStringLiteral(BINIMUS_PROGRAM_DIR "/texturas");
    const QStringList names = sortedEntries(folder, QDir::Files);
    return names.isEmpty() ? QImage() : QImage(folder + '/' + names.first());
}

// A shown window with the canvas box, pixels as its scale, as the book has it.
struct ShownCanvas {
    ShownCanvas() : box(binimus::containerOn(&window), binimus::BorderStyle::None) {
        window.resize(800, 600);
        box.setScaleMode(binimus::ScaleMode::Pixels);
        box.setAutoSize(true);
        box.setFillColor(0x3060C0);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
    PictureBox box;
};

// A null texture presses the bucket.
void pressOnBook(benchmark::State& state, bool margin, const QImage& texture) {
    const std::vector<Press> all = presses(margin);
    if (all.empty()) {
        state.SkipWithError("the default book is missing: build binimus_content first");
        return;
    }
    ShownCanvas canvas;
    std::size_t shown = bookPages().size();
    std::size_t next = 0;
    std::int64_t changedPixels = 0;
    for (auto _ : state) {
        const Press& press = all[next];
        next = (next + 1) % all.size();
        const QImage& page = bookPages()[press.page];
        if (shown != press.page) {
            canvas.box.setPicture(page);
            QApplication::processEvents();
            shown = press.page;
        }
        const auto start = std::chrono::steady_clock::now();
        const QRect changed =
            texture.isNull() ? canvas.box.FillSurface(static_cast<float>(press.seed.x()),
                                                      static_cast<float>(press.seed.y()))
                             : canvas.box.FillTexture(static_cast<float>(press.seed.x()),
                                                      static_cast<float>(press.seed.y()), texture);
        QApplication::processEvents();
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        changedPixels += static_cast<std::int64_t>(changed.width()) * changed.height();
        // Put the page back for the next press on it.
        canvas.box.editImage([&](QImage& image) {
            for (int y = changed.top(); y <= changed.bottom(); ++y)
                std::memcpy(image.scanLine(y) + changed.left() * 4,
                            page.constScanLine(y) + changed.left() * 4,
                            static_cast<size_t>(changed.width()) * 4);
            return changed;
        });
        QApplication::processEvents();
    }
    state.counters["pages"] = static_cast<double>(bookPages().size());
    state.counters["changed_rect_px"] =
        benchmark::Counter(static_cast<double>(changedPixels), benchmark::Counter::kAvgIterations);
}

void BM_BookBucket(benchmark::State& state) {
    pressOnBook(state, state.range(0) == 0, QImage());
}

void BM_BookTexture(benchmark::State& state) {
    static const QImage texture = bookTexture();
    if (texture.isNull()) {
        state.SkipWithError("the default book has no texture");
        return;
    }
    pressOnBook(state, state.range(0) == 0, texture);
}

BENCHMARK(BM_BookBucket)
    ->Name("BookBucket/margin")
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BookBucket)
    ->Name("BookBucket/shapes")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BookTexture)
    ->Name("BookTexture/margin")
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BookTexture)
    ->Name("BookTexture/shapes")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
