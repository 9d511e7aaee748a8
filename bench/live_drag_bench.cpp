// One mouse move of a live drag: the system as dropped there, recomputed, and the three panes
// painted.
#include "app/mainwin.h"
#include "paint_support.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "splane/splane.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void LiveDragMove(benchmark::State& bench)
{
    EnsureApplication();
    TZentrixWindow window;
    TSplaneWindow& pane = *window.SplaneWindow();
    for (const auto& [x, y] : {std::pair{60, 60}, std::pair{120, 100}, std::pair{200, 40}}) {
        window.DoPole();
        pane.WMLButtonDown(int16_t(x), int16_t(y));
        window.DoZero();
        pane.WMLButtonDown(int16_t(x + 20), int16_t(y + 30));
    }
    // Live dragging is on before the press, which lands where the first pole was placed.
    pane.SetLiveDrag(true);
    pane.WMLButtonDown(60, 60);

    // The images are made once at the size of their panes, so the loop does not time their
    // allocation.
    QImage plane(kSplaneRect.size(), QImage::Format_RGB32);
    QImage magnitude(kScope1Rect.size(), QImage::Format_RGB32);
    QImage time(kScope2Rect.size(), QImage::Format_RGB32);
    // A reference, so each paint sees the state that the move before it left.
    const TZentrixState& state = window.State();
    int step = 0;
    for (auto _ : bench) {
        // Moves stay within x 40 to 189 and y 30 to 119. No two in a row are at the same point,
        // and the path repeats after 450.
        SendDragMove(pane, QPointF(40 + step % 150, 30 + step % 90));
        ++step;
        PaintOnto(plane, [&](TDC& dc) { PaintSplane(dc, state); });
        PaintOnto(magnitude, [&](TDC& dc) { PaintScope1(dc, state); });
        PaintOnto(time, [&](TDC& dc) { PaintScope2(dc, state); });
        benchmark::DoNotOptimize(time.constBits());
    }
    // Ends the drag after the timing.
    pane.WMButtonUp(100, 100);
}
BENCHMARK(LiveDragMove)->Unit(benchmark::kMicrosecond);

}  // namespace
