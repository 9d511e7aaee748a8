// One recalculation of an exact system's panes: the frequency response on 512 frequencies and
// the step response on 512 times, for eight poles and eight zeros over five decades.
#include "model/exact_engine.h"

#include <benchmark/benchmark.h>

namespace {

// Complex roots come in conjugate pairs, which keeps the polynomials real. Every pole lies left of
// the axis, so the step response settles. With as many zeros as poles it starts at the gain, 2.5,
// instead of 0.
TExactSystem SpreadSystem()
{
    return {2.5,
            {{-0.01, 0},
             {-0.1, 0.5},
             {-0.1, -0.5},
             {-1, 0},
             {-10, 20},
             {-10, -20},
             {-100, 0},
             {-1000, 0}},
            {{-0.05, 0}, {-0.3, 0}, {-2, 3}, {-2, -3}, {-30, 0}, {-300, 0}, {5, 0}, {-2000, 0}}};
}

void BM_ExactRecalculation(benchmark::State& state)
{
    const TExactSystem sys = SpreadSystem();
    // Reaches a decade past the slowest pole, at 0.01, and the fastest, at 1000.
    const std::vector<double> omega = LogFrequencies(1e-3, 1e4, 512);
    // The slowest pole has a time constant of 100, so 460 is 4.6 of them: its term has decayed to
    // about 1 % (exp(-4.6)).
    const std::vector<double> t = UniformTimes(460, 512);
    // Both results live outside the loop, so each pass calculates into the same objects.
    TFrequencyResponse frequency;
    TTimeResponse time;
    for (auto _ : state) {
        CalcFrequencyResponse(sys, omega, frequency);
        CalcTimeResponse(sys, true, t, time);
        benchmark::DoNotOptimize(frequency.magnitude.data());
        benchmark::DoNotOptimize(time.value.data());
    }
}
BENCHMARK(BM_ExactRecalculation)->Unit(benchmark::kMicrosecond);

// This and the next benchmark time the two halves of the recalculation apart, on the same system
// and grids, to show which one a change affects.
void BM_ExactFrequencyResponse(benchmark::State& state)
{
    const TExactSystem sys = SpreadSystem();
    const std::vector<double> omega = LogFrequencies(1e-3, 1e4, 512);
    TFrequencyResponse frequency;
    for (auto _ : state) {
        CalcFrequencyResponse(sys, omega, frequency);
        benchmark::DoNotOptimize(frequency.magnitude.data());
    }
}
BENCHMARK(BM_ExactFrequencyResponse)->Unit(benchmark::kMicrosecond);

void BM_ExactStepResponse(benchmark::State& state)
{
    const TExactSystem sys = SpreadSystem();
    const std::vector<double> t = UniformTimes(460, 512);
    TTimeResponse time;
    for (auto _ : state) {
        CalcTimeResponse(sys, true, t, time);
        benchmark::DoNotOptimize(time.value.data());
    }
}
BENCHMARK(BM_ExactStepResponse)->Unit(benchmark::kMicrosecond);

}  // namespace
