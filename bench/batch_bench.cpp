// zentrix-cli eval over 10,000 system files in one process, on 1 to N threads.
#include "bench_folder.h"
#include "cli/cli.h"
#include "model/files.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kFiles = 10000;

// The files, written once: systems of one to four roots in varying places.
const std::vector<std::string>& Files()
{
    // The static is filled on the first call alone, so the runs with other thread counts read the
    // same files.
    static const std::vector<std::string> files = [] {
        const std::string& folder = BenchFolder();
        std::vector<std::string> paths;
        for (int i = 0; i < kFiles; ++i) {
            TSystem sys;
            // The pole stays left of the imaginary axis (x = 144), at x 20 to 139 and y 40 to 129.
            // With the zero's cycle of 100, the places repeat after 1800 files, the least common
            // multiple of 120, 90 and 100.
            int x = 20 + i % 120, y = 40 + i % 90;
            sys.CreatePole(x, y);
            x = 150 + i % 100;
            y = 144;
            sys.CreateZero(x, y);
            sys.CalcGetOutput(1);
            paths.push_back(folder + "/" + std::to_string(i) + ".ztx");
            if (!WriteSystemFile(paths.back(), sys))
                std::abort();
        }
        return paths;
    }();
    return files;
}

// Counts what would be printed.
class TNullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

void EvalTenThousandFiles(benchmark::State& bench)
{
    std::vector<std::string> args = {"eval", "--format", "json", "--jobs",
                                     std::to_string(bench.range(0))};
    // The first call writes the files here, before the timed loop.
    args.insert(args.end(), Files().begin(), Files().end());
    TNullBuffer null;
    std::ostream out(&null);
    for (auto _ : bench) {
        if (CliMain(args, out, out) != 0)
            bench.SkipWithError("a file failed");
    }
    // Counts files, not passes, so the report gives files per second: 3 iterations are 30,000
    // items.
    bench.SetItemsProcessed(bench.iterations() * kFiles);
}
// Wall time is what more threads shorten. With 8 hardware threads the last argument repeats the
// one before it.
BENCHMARK(EvalTenThousandFiles)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(int(std::thread::hardware_concurrency()))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
