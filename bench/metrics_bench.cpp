// The metrics run for every shown system at each update while the System window is open.
#include "model/metrics.h"

#include <benchmark/benchmark.h>

namespace {

TSystem WithPoles(std::initializer_list<TPoint> poles)
{
    TSystem sys;
    for (TPoint p : poles)
        sys.PolePos[sys.NumPoles++] = p;
    return sys;
}

void BM_MetricsOfAPair(benchmark::State& state)
{
    const TSystem sys = WithPoles({{108, 252}, {108, 36}});
    for (auto _ : state)
        benchmark::DoNotOptimize(MetricsOf(sys));
}
BENCHMARK(BM_MetricsOfAPair)->Unit(benchmark::kMillisecond);

// The slowest system the plane holds: eight poles at -1/72, settling after some 1000 s.
void BM_MetricsOfTheSlowestSystem(benchmark::State& state)
{
    const TSystem sys = WithPoles({{143, 144},
                                   {143, 144},
                                   {143, 144},
                                   {143, 144},
                                   {143, 144},
                                   {143, 144},
                                   {143, 144},
                                   {143, 144}});
    for (auto _ : state)
        benchmark::DoNotOptimize(MetricsOf(sys));
}
BENCHMARK(BM_MetricsOfTheSlowestSystem)->Unit(benchmark::kMillisecond);

// Four pole pairs at -1/72 +- 2j: thousands of turns before the response settles.
void BM_MetricsOfFourLightlyDampedPairs(benchmark::State& state)
{
    const TSystem sys = WithPoles(
        {{143, 0}, {143, 288}, {143, 0}, {143, 288}, {143, 0}, {143, 288}, {143, 0}, {143, 288}});
    for (auto _ : state)
        benchmark::DoNotOptimize(MetricsOf(sys));
}
BENCHMARK(BM_MetricsOfFourLightlyDampedPairs)->Unit(benchmark::kMillisecond);

}  // namespace
