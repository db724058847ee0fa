#include "picture_box.h"
#include "widget_access.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// A rubber-band step: wipe the screen layer, draw the line anew, and paint
// the window. Its cost must follow the line's length, not the page's size:
// compare the page sizes.
void BM_RubberBandStep(benchmark::State& state) {
    QWidget window;
    window.resize(800, 600);
    binimus::PictureBox box{binimus::containerOn(&window), binimus::BorderStyle::None};
    box.setScaleMode(binimus::ScaleMode::Pixels);
    box.setAutoSize(true);
    QImage page(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 3 / 4,
                QImage::Format_RGB32);
    page.fill(Qt::white);
    box.setPicture(page);
    box.setDrawWidth(4);
    window.show();
    QApplication::processEvents();
    float end = 20;
    for (auto _ : state) {
        box.Refresh();
        box.Line(10, 10, end, 60, binimus::colours::Red);
        // The paint that shows the step is part of its cost.
        QApplication::processEvents();
        end = end < 200 ? end + 1 : 20;
    }
}
BENCHMARK(BM_RubberBandStep)->Arg(400)->Arg(900)->Arg(1800);

} // namespace
