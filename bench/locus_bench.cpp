// The root locus is traced again whenever an open-loop pole or zero moves.
#include "model/locus.h"

#include <benchmark/benchmark.h>

namespace {

// Eight poles and eight zeros over the plane, pairs and real roots mixed: every branch ends on a
// zero, so the whole K range is traced until the last one arrives.
void BM_LocusOfEightPolesAndEightZeros(benchmark::State& state)
{
    const TExactSystem sys{
        2,
        {-0.5, -1.0, -1.5, -3.0, {-1, 1.5}, {-1, -1.5}, {-0.3, 2.5}, {-0.3, -2.5}},
        {-0.2, -2.0, -2.5, -4.0, {-2, 1}, {-2, -1}, {-0.5, 3}, {-0.5, -3}}};
    TLocusOptions options;
    options.reach = 5;
    size_t points = 0;
    for (auto _ : state) {
        const std::optional<TLocus> locus = RootLocus(sys, options);
        points = 0;
        for (const auto& branch : locus->branches)
            points += branch.size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = double(points);
}
BENCHMARK(BM_LocusOfEightPolesAndEightZeros)->Unit(benchmark::kMillisecond);

}  // namespace
