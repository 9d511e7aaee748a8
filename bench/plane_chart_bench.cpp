// The resizable layout's s-plane: a full repaint at two sizes with five systems of eight poles
// and eight zeros, with and without the design regions, and one move of a live drag (the
// document's preview and the repaint).
#include "charts/axes.h"
#include "charts/plane_chart.h"
#include "charts/plane_paint.h"
#include "model/exact_edit.h"
#include "paint_support.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// System n: four conjugate pairs of poles and four of zeros, apart from the other systems'.
TExactSystem Crowded(int n)
{
    TExactSystem sys;
    for (int k = 0; k < 4; ++k) {
        AddRoot(sys, true, TComplex(-0.3 * k - 0.07 * n, 0.2 + 0.35 * k + 0.05 * n));
        AddRoot(sys, false, TComplex(0.25 * k - 0.6 + 0.06 * n, 0.3 + 0.3 * k + 0.04 * n));
    }
    return sys;
}

void Fill(TDocument& document)
{
    document.EditExact(QStringLiteral("Crowded"), Crowded(0));
    for (int n = 1; n < 5; ++n) {
        const TReadSystem read{TFileFormat::Exact, {}, Crowded(n), {}};
        document.Recall(n, &read);
    }
}

void Repaint(benchmark::State& bench, const TDesignRegions& regions)
{
    EnsureApplication();
    TDocument document;
    Fill(document);
    document.SetDesignRegions(regions);
    const QSize size(int(bench.range(0)), int(bench.range(1)));
    const QRectF plot = PlotArea(size);
    const TPlaneMap map{ViewOfReach(kPlaneReach, plot.width(), plot.height()), plot.width(),
                        plot.height(), plot.left(), plot.top()};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench) {
        QPainter painter(&image);
        PaintPlaneChart(painter, {QSizeF(size), map, &document.State(), nullptr, 0.7, {}});
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void RepaintPlaneChart(benchmark::State& bench)
{
    Repaint(bench, {});
}
BENCHMARK(RepaintPlaneChart)->Args({640, 600})->Args({1280, 900})->Unit(benchmark::kMicrosecond);

// The same under every design region and the grid.
void RepaintPlaneChartWithRegions(benchmark::State& bench)
{
    Repaint(bench, {0.5, 4.0, 1.0, 2.0, true});
}
BENCHMARK(RepaintPlaneChartWithRegions)
    ->Args({640, 600})
    ->Args({1280, 900})
    ->Unit(benchmark::kMicrosecond);

// A pole held with the live view on: each move previews the drop and repaints the chart.
void LiveDragMove(benchmark::State& bench)
{
    EnsureApplication();
    TDocument document;
    Fill(document);
    TPlaneChart chart(nullptr, document);
    chart.resize(int(bench.range(0)), int(bench.range(1)));
    chart.SetLiveDrag(true);
    const TScreenPoint held = chart.Map().ToScreen(document.Exact().poles[1]);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(held.x, held.y),
                      chart.mapToGlobal(QPointF(held.x, held.y)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &press);
    if (!chart.Dragging())
        bench.SkipWithError("no pole under the press");
    QPointF at(held.x + 30, held.y - 20), other(held.x + 36, held.y - 26);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : bench) {
        SendDragMove(chart, at);
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
        std::swap(at, other);
    }
}
BENCHMARK(LiveDragMove)->Args({640, 600})->Args({1280, 900})->Unit(benchmark::kMicrosecond);

}  // namespace
