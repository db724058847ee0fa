#include "flood_fill.h"
#include "picture_box.h"
#include "undo_ring.h"
#include "widget_access.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

using binimus::PictureBox;

// A shown window holding a canvas of side x side pixels, white, with a
// grid of black lines every 256 pixels like the outlines of a page.
struct ShownPage {
    explicit ShownPage(int side) : box(binimus::containerOn(&window), binimus::BorderStyle::None) {
        window.resize(800, 600);
        box.setScaleMode(binimus::ScaleMode::Pixels);
        box.setAutoSize(true);
        box.setPicture(linedPage(side));
        box.setDrawWidth(4);
        window.show();
        QApplication::processEvents();
    }
    static QImage linedPage(int side) {
        QImage page(side, side, QImage::Format_RGB32);
        page.fill(Qt::white);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (x % 256 == 0 || y % 256 == 0)
                    page.setPixel(x, y, qRgb(0, 0, 0));
        return page;
    }
    QWidget window;
    PictureBox box;
};

// One pencil segment into the persistent image, painted on the screen.
void BM_Stroke(benchmark::State& state) {
    ShownPage page(static_cast<int>(state.range(0)));
    page.box.setAutoRedraw(true);
    float x = 20;
    for (auto _ : state) {
        page.box.Line(x, 100, x + 6, 104, binimus::colours::Red);
        QApplication::processEvents();
        x = x < 400 ? x + 6 : 20;
    }
}
BENCHMARK(BM_Stroke)->Name("Stroke")->Arg(512)->Arg(4096);

// One rubber-band move: wipe the band, draw the new one on the screen layer,
// painted on the screen.
void BM_RubberBand(benchmark::State& state) {
    ShownPage page(static_cast<int>(state.range(0)));
    page.box.setAutoRedraw(false);
    // The screen layer is made once per page, at its first band: not a move's cost.
    page.box.Line(50, 50, 60, 60, binimus::colours::Red);
    page.box.Refresh();
    QApplication::processEvents();
    float end = 100;
    for (auto _ : state) {
        page.box.Refresh();
        page.box.Line(50, 50, end, 300, binimus::colours::Red);
        QApplication::processEvents();
        end = end < 450 ? end + 3 : 100;
    }
}
BENCHMARK(BM_RubberBand)->Name("RubberBand")->Arg(512)->Arg(4096);

// Four undo copies of a 4096 x 4096 page taken before four typical fills
// (one grid cell each): the time of taking a copy, and the bytes the ring keeps.
void BM_UndoCopies(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    QImage page = ShownPage::linedPage(side);
    binimus::canvas::UndoRing<int> ring;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int slot = 0; slot < 4; ++slot) {
            ring.save(slot, page, 1);
            state.PauseTiming();
            binimus::canvas::floodFillSurface(page, QPoint(100 + 256 * slot, 100),
                                              0x00FF00u + static_cast<unsigned>(slot) * 40u);
            state.ResumeTiming();
        }
        bytes = ring.bytesHeld();
    }
    state.counters["ring_bytes"] = static_cast<double>(bytes);
    state.counters["full_copies_bytes"] = 4.0 * static_cast<double>(page.sizeInBytes());
}
BENCHMARK(BM_UndoCopies)->Name("UndoCopies")->Arg(4096)->Unit(benchmark::kMillisecond);

} // namespace
