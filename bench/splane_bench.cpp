// The s-plane pane at its fullest, and one whole edit from the press to the painted panes.
#include "app/mainwin.h"
#include "paint_support.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "splane/splane.h"

#include <benchmark/benchmark.h>

namespace {

// System n of eight poles and eight zeros; all five shown make 80 glyphs.
TSystem Crowded(int n)
{
    TSystem sys;
    for (int k = 0; k < 4; ++k) {
        int x = 30 + 50 * k + 5 * n, y = 60 + 10 * n;
        sys.CreatePole(x, y);
        x = 40 + 50 * k + 5 * n;
        y = 70 + 12 * n;
        sys.CreateZero(x, y);
    }
    return sys;
}

void FillAllSystems(TZentrixState& state)
{
    for (int n = 0; n < 5; ++n) {
        state.System[n] = Crowded(n);
        state.Overlay[n] = 1;
    }
}

void FillAllSystems(TDocument& document)
{
    document.Edit(QStringLiteral("Crowded"), RootsOf(Crowded(0)));
    for (int n = 1; n < 5; ++n) {
        const TSystem slot = Crowded(n);
        document.Recall(n, &slot);
    }
}

void PaintSplaneWith80Glyphs(benchmark::State& bench)
{
    EnsureApplication();
    auto state = std::make_unique<TZentrixState>();
    state->LoadBitmaps();
    FillAllSystems(*state);
    QImage image(kSplaneRect.size(), QImage::Format_RGB32);
    for (auto _ : bench) {
        PaintOnto(image, [&](TDC& dc) { PaintSplane(dc, *state); });
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(PaintSplaneWith80Glyphs)->Unit(benchmark::kMicrosecond);

// Pick up a pole, drop it elsewhere (the update recomputes System[0]), paint all three panes.
void WholeEdit(benchmark::State& bench)
{
    EnsureApplication();
    TZentrixWindow window;
    FillAllSystems(window.Document());
    QImage plane(kSplaneRect.size(), QImage::Format_RGB32);
    QImage magnitude(kScope1Rect.size(), QImage::Format_RGB32);
    QImage time(kScope2Rect.size(), QImage::Format_RGB32);
    const TZentrixState& state = window.State();
    int16_t from = 30, to = 34;
    for (auto _ : bench) {
        window.SplaneWindow()->WMLButtonDown(from, 60);
        window.SplaneWindow()->WMButtonUp(to, 60);
        std::swap(from, to);
        PaintOnto(plane, [&](TDC& dc) { PaintSplane(dc, state); });
        PaintOnto(magnitude, [&](TDC& dc) { PaintScope1(dc, state); });
        PaintOnto(time, [&](TDC& dc) { PaintScope2(dc, state); });
        benchmark::DoNotOptimize(time.constBits());
    }
}
BENCHMARK(WholeEdit)->Unit(benchmark::kMicrosecond);

}  // namespace
