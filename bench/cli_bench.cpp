// zentrix-cli as whole processes, as a script would run it.
#include "bench_folder.h"
#include "model/system.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program. RunCli passes it on so that the child gets the
// same environment.
extern char** environ;

namespace {

std::string FixtureFile(const char* name)
{
    TSystem sys;
    for (auto [x, y] : {std::pair{100, 100}, {72, 144}, {200, 60}}) {
        int px = x, py = y;
        sys.CreatePole(px, py);
    }
    int zx = 50, zy = 144;
    sys.CreateZero(zx, zy);
    sys.CalcGetOutput(1);
    const std::string path = BenchFolder() + "/" + name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before a child process opens it.
    std::ofstream(path) << sys;
    return path;
}

void RunCli(benchmark::State& state, std::vector<std::string> args)
{
    args.insert(args.begin(), ZENTRIX_CLI);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change or grow from here on.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    // posix_spawn finds the end of the arguments by this null.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Only standard output is discarded; the child's error messages still show.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        // Waiting within the loop makes each iteration last from the spawn to the exit, and leaves
        // no zombie behind. A signal or a nonzero status ends the run.
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("zentrix-cli failed");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}

void EvalProcess(benchmark::State& state)
{
    const std::string file = FixtureFile("eval.ztx");
    RunCli(state, {"eval", file});
}
BENCHMARK(EvalProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void RenderAllProcess(benchmark::State& state)
{
    const std::string file = FixtureFile("render.ztx");
    const std::string png = file + ".png";
    RunCli(state, {"render", file, "--slot", file, "--pane", "all", "-o", png});
}
BENCHMARK(RenderAllProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
