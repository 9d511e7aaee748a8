// The metrics run for every shown system at each update while the System window is open.
#include "model/metrics.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times the metrics of the record with these poles.
void MeasureMetrics(benchmark::State& state, const std::vector<TPoint>& poles)
{
    TSystem sys;
    for (TPoint p : poles)
        sys.PolePos[sys.NumPoles++] = p;
    for (auto _ : state)
        benchmark::DoNotOptimize(MetricsOf(sys));
}

void BM_MetricsOfAPair(benchmark::State& state)
{
    MeasureMetrics(state, {{108, 252}, {108, 36}});
}
BENCHMARK(BM_MetricsOfAPair)->Unit(benchmark::kMillisecond);

// The slowest system the plane holds: eight poles at -1/72, settling after some 1000 s.
void BM_MetricsOfTheSlowestSystem(benchmark::State& state)
{
    MeasureMetrics(state, std::vector<TPoint>(8, {143, 144}));
}
BENCHMARK(BM_MetricsOfTheSlowestSystem)->Unit(benchmark::kMillisecond);

// Four pole pairs at -1/72 +- 2j: thousands of turns before the response settles.
void BM_MetricsOfFourLightlyDampedPairs(benchmark::State& state)
{
    MeasureMetrics(
        state,
        {{143, 0}, {143, 288}, {143, 0}, {143, 288}, {143, 0}, {143, 288}, {143, 0}, {143, 288}});
}
BENCHMARK(BM_MetricsOfFourLightlyDampedPairs)->Unit(benchmark::kMillisecond);

// Roots that only a file holds. A pair's halves repeated unequally: the real polynomial that the
// step is made of has a root right of the axis, which once kept the sampling going for ever.
void BM_MetricsOfHalvesRepeatedUnequally(benchmark::State& state)
{
    MeasureMetrics(state, {{105, 238}, {105, 50}, {105, 50}, {105, 50}, {105, 144}});
}
BENCHMARK(BM_MetricsOfHalvesRepeatedUnequally)->Unit(benchmark::kMillisecond);

// The widest spread a record holds: a pair far out at -456 +- 446j sets the sampling step, six
// poles at -1/72 the horizon: millions of samples.
void BM_MetricsOfTheWidestSpread(benchmark::State& state)
{
    std::vector<TPoint> poles(6, {143, 144});
    poles.insert(poles.begin(), {{-32768, -32000}, {-32768, 32288}});
    MeasureMetrics(state, poles);
}
BENCHMARK(BM_MetricsOfTheWidestSpread)->Unit(benchmark::kMillisecond);

}  // namespace
