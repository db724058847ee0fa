#include "form1.h"
#include "gif_writer.h"
#include "widget_access.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// A 1920 x 1080 main window on a book holding only a square background tile.
struct TiledWindow {
    explicit TiledWindow(int tileSize) : form(makeBook(tileSize), [](const QString&) {}) {
        widgetOf(form.window())->resize(1920, 1080);
    }
    QString makeBook(int tileSize) {
        QImage tile(tileSize, tileSize, QImage::Format_RGB32);
        tile.fill(Qt::cyan);
        binimus::gif::writeGif(folder.filePath(QStringLiteral("fondo.gif")), tile);
        return folder.path();
    }
    QTemporaryDir folder;
    binimus::Form1 form;
};

// One full repaint of the main window's tiled background on a large window,
// with a small tile: the cost of every expose the window gets.
void BM_TileBackground(benchmark::State& state) {
    TiledWindow tiled(static_cast<int>(state.range(0)));
    QWidget* window = widgetOf(tiled.form.window());
    QImage target(window->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        window->render(&target, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_TileBackground)->Arg(1)->Arg(16)->Arg(40)->Arg(128)->Unit(benchmark::kMillisecond);

// The repaint one frame of the tool animation asks for (90 x 91 pixels):
// only the tiles under it are drawn, whatever the window's size.
void BM_TileBackgroundUnderAnimation(benchmark::State& state) {
    TiledWindow tiled(static_cast<int>(state.range(0)));
    QWidget* window = widgetOf(tiled.form.window());
    const QRect frame(1800, 40, 90, 91);
    QImage target(frame.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        window->render(&target, QPoint(), QRegion(frame), QWidget::DrawWindowBackground);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_TileBackgroundUnderAnimation)->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);

} // namespace
