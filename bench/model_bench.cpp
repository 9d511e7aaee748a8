/*
 * Times the calculation of a record's responses, and writing and reading the record as text. The
 * systems are put straight into the position arrays. Calculate gets its system and FMA path from
 * the registrations at the end, while the text benchmarks share a typical system whose responses
 * are filled in before the timing.
 */
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "model/response.h"
#include "model/system.h"

namespace {

// Four identical conjugate pairs at the top-left corner need the largest scaling count (11);
// eight zeros on the opposite edge make the numerator full; the step makes the order 9.
TSystem WorstCase()
{
    TSystem sys;
    for (int i = 0; i < 4; ++i) {
        sys.PolePos[sys.NumPoles++] = {0, 0};
        sys.PolePos[sys.NumPoles++] = {0, 288};
    }
    // The zeros stand at x = 288, with y from 0 to 252 in steps of 36.
    for (int i = 0; i < 8; ++i)
        sys.ZeroPos[sys.NumZeros++] = {288, static_cast<int16_t>(36 * i)};
    return sys;
}

TSystem Typical()
{
    TSystem sys;
    // The rows 36 and 252 mirror each other about the real axis at 144. At 72 pixels to the unit
    // the pair is -0.5 +- 1.5j and the zero -1.
    sys.PolePos[sys.NumPoles++] = {108, 36};
    sys.PolePos[sys.NumPoles++] = {108, 252};
    sys.ZeroPos[sys.NumZeros++] = {72, 144};
    return sys;
}

TSystem TypicalWithResponses()
{
    TSystem sys = Typical();
    sys.CalcGetOutput(1);
    return sys;
}

// Works on its own copy of the system, recalculated in place at each pass.
void Calculate(benchmark::State& state, TSystem sys, int16_t step, FmaPath path)
{
    for (auto _ : state) {
        CalcResponses(sys, step, path);
        benchmark::DoNotOptimize(sys.OutputVector);
    }
}

void WriteText(benchmark::State& state)
{
    const TSystem sys = TypicalWithResponses();
    for (auto _ : state) {
        std::ostringstream out;
        out << sys;
        benchmark::DoNotOptimize(out.str());
    }
}

void ReadText(benchmark::State& state)
{
    TSystem sys = TypicalWithResponses();
    std::ostringstream out;
    out << sys;
    const std::string text = out.str();
    for (auto _ : state) {
        // A new stream for each pass, since the last one has been read. The text itself is made
        // once, untimed.
        std::istringstream in(text);
        in >> sys;
        benchmark::DoNotOptimize(sys.FreqVector);
    }
}

// Each pass writes what the pass before it read back.
void RoundTrip(benchmark::State& state)
{
    TSystem sys = TypicalWithResponses();
    for (auto _ : state) {
        std::stringstream text;
        text << sys;
        text >> sys;
        benchmark::DoNotOptimize(sys.FreqVector);
    }
}

}  // namespace

BENCHMARK_CAPTURE(Calculate, worst_case, WorstCase(), 1, FmaPath::Hardware)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calculate, typical, Typical(), 1, FmaPath::Hardware)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calculate, empty, TSystem(), 1, FmaPath::Hardware)->Unit(benchmark::kMicrosecond);
// The path of a CPU without FMA.
BENCHMARK_CAPTURE(Calculate, worst_case_software_fma, WorstCase(), 1, FmaPath::Software)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteText)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadText)->Unit(benchmark::kMicrosecond);
BENCHMARK(RoundTrip)->Unit(benchmark::kMicrosecond);
