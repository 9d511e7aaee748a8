// One repaint of a resizable layout's plot after an edit of the current system, with four slots
// shown: what a live drag asks of each plot at every move (the ground and the slots' layer kept,
// the current system's curve sampled and drawn anew).
#include "charts/plot_paint.h"
#include "paint_support.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void BM_PlotAfterEdit(benchmark::State& bench, TPlotKind kind, int width, int height,
                      double ratio = 1)
{
    EnsureApplication();
    const TExactSystem stored[4] = {
        {1, {{-1, 0}}, {}},
        {2, {{-0.5, 3}, {-0.5, -3}}, {{-2, 0}}},
        {5, {{-4, 0}, {-0.2, 1}, {-0.2, -1}}, {}},
        {1, {{-2, 0}}, {{-1, 0}}},
    };
    // Two drops of a live move, taken in turn, so that each paint has a new current system.
    const TExactSystem drops[2] = {{1, {{-0.3, 2}, {-0.3, -2}}, {{-1, 0}}},
                                   {1, {{-0.31, 2.02}, {-0.31, -2.02}}, {{-1, 0}}}};
    TPlotScene scene;
    scene.kind = kind;
    scene.size = QSizeF(width, height);
    scene.across = kind == TPlotKind::Time ? TSpan{0, 10} : TSpan{-1, 2};
    scene.up = kind == TPlotKind::Time ? TSpan{-2, 2} : TSpan{0, 3};
    scene.step = false;
    for (int n = 1; n < 5; ++n)
        scene.systems[size_t(n)] = &stored[n - 1];
    QImage image(int(width * ratio), int(height * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    TPlotLayers layers;
    int move = 0;
    for (auto _ : bench) {
        scene.systems[0] = &drops[move++ % 2];
        QPainter painter(&image);
        PaintPlotChart(painter, scene, &layers);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK_CAPTURE(BM_PlotAfterEdit, magnitude_640x450, TPlotKind::Magnitude, 640, 450)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlotAfterEdit, magnitude_1280x450, TPlotKind::Magnitude, 1280, 450)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlotAfterEdit, time_640x450, TPlotKind::Time, 640, 450)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlotAfterEdit, time_1280x450, TPlotKind::Time, 1280, 450)
    ->Unit(benchmark::kMicrosecond);
// At a scale of 2: four times the device pixels, twice the samples.
BENCHMARK_CAPTURE(BM_PlotAfterEdit, magnitude_1280x450_scale2, TPlotKind::Magnitude, 1280, 450, 2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlotAfterEdit, time_1280x450_scale2, TPlotKind::Time, 1280, 450, 2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
