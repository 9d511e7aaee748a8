// Painting the two response panes with the current system and four shown slots, the load of
// one update cycle once every slot is in use.
#include "paint_support.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "state/state.h"

#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

namespace {

using TRoots = std::vector<std::pair<int, int>>;

// The response is calculated once, after the last root is in place, since it depends on the whole
// set of poles and zeros. An empty list just skips its loop.
TSystem MakeSystem(const TRoots& poles, const TRoots& zeros, int16_t showStep)
{
    TSystem system;
    for (auto [x, y] : poles) {
        system.CreatePole(x, y);
    }
    for (auto [x, y] : zeros) {
        system.CreateZero(x, y);
    }
    system.CalcGetOutput(showStep);
    return system;
}

// Impulse responses, so that the improper systems draw their arrow and label.
TZentrixState FullState()
{
    // The same value goes into the state and into each system's calculation, so that the panes
    // draw the kind of response that was computed.
    const int16_t impulse = 0;
    TZentrixState state;
    state.ShowStep = impulse;
    state.System[0] = MakeSystem({{100, 100}}, {{72, 144}}, impulse);
    state.System[1] = MakeSystem({{72, 144}}, {}, impulse);
    // Zeros without a pole make this one improper for certain, which brings the arrow and label
    // into the load.
    state.System[2] = MakeSystem({}, {{36, 144}}, impulse);
    state.System[3] = MakeSystem({{130, 60}, {110, 144}}, {}, impulse);
    state.System[4] = MakeSystem({{120, 144}}, {{60, 120}}, impulse);
    // Index 0 is the current system, so only the slots 1 to 4 are switched on as overlays.
    for (int n = 1; n < 5; ++n) {
        state.Overlay[n] = 1;
    }
    return state;
}

// Bit flags: kBoth is 1 + 2, so it passes both tests in BM_Paint, while kTime & kMagnitude is 0
// and skips the first pane.
enum TPanes { kMagnitude = 1, kTime = 2, kBoth = 3 };

void BM_Paint(benchmark::State& bench, int panes, int16_t scaleLinear)
{
    // The application, state and images are made before the loop and stay out of the measured
    // time. The images are reused, so no iteration pays for allocating one.
    EnsureApplication();
    TZentrixState state = FullState();
    state.ScaleLinear = scaleLinear;
    QImage scope1(kScope1Rect.size(), QImage::Format_RGB32);
    QImage scope2(kScope2Rect.size(), QImage::Format_RGB32);
    for (auto _ : bench) {
        if (panes & kMagnitude) {
            PaintOnto(scope1, [&](TDC& dc) { PaintScope1(dc, state); });
        }
        if (panes & kTime) {
            PaintOnto(scope2, [&](TDC& dc) { PaintScope2(dc, state); });
        }
        benchmark::DoNotOptimize(scope1.constBits());
        benchmark::DoNotOptimize(scope2.constBits());
    }
}
BENCHMARK_CAPTURE(BM_Paint, both_linear, kBoth, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, both_decibel, kBoth, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, magnitude_linear, kMagnitude, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, magnitude_decibel, kMagnitude, 0)->Unit(benchmark::kMicrosecond);
// The scale passed here is only a filler argument: the magnitude pane is not painted in this case.
BENCHMARK_CAPTURE(BM_Paint, time, kTime, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
