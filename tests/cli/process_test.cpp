// zentrix-cli as its own process where the system fails it: standard output that cannot be
// written, no /proc, threads that cannot be started, a file size limit.
#include "child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs programs as child processes whose standard output and error go to files under root. Out
// reads root/stdout by its fixed name, so it suits only runs that left the output at its default,
// and it should be read before another run uses the same file.
class ProcessCli : public TProcessFixture {
protected:
    TChildResult Run(std::vector<std::string> args, TChild child = {})
    {
        // The arguments are taken by value, so putting the program in front leaves the caller's
        // list, often a row of a test table, as it was.
        args.insert(args.begin(), ZENTRIX_CLI);
        return RunProgram(args, child);
    }

    // Any program, the shell among them, with the same standard output and error.
    TChildResult RunProgram(std::vector<std::string> args, TChild child = {})
    {
        child.args = args;
        // The default file is filled in only for ordinary output with no file named, so a test can
        // still pass /dev/full or a closed or broken output.
        if (child.stdoutKind == TStdout::File && child.stdoutFile.empty())
            child.stdoutFile = root + "/stdout";
        child.stderrFile = root + "/stderr";
        return RunChild(child);
    }

    std::string Out() const { return ReadBytes(root + "/stdout"); }

    // A system file outside the work folder, as make writes it.
    std::string Input(const std::string& name = "input.ztx")
    {
        const std::string path = root + "/" + name;
        // The file is made once for each name and then reused. Making it runs the program with the
        // same output files, so a first call between a run and its Out would get in the way. The
        // check is an EXPECT because an ASSERT cannot return from a function that has a result.
        if (!fs::exists(path)) {
            EXPECT_EQ(Run({"make", "--s-pole", "-1,0", "-o", path}).status, 0);
        }
        return path;
    }
};

std::vector<std::string> Shim(std::vector<std::string> faults)
{
    // The fault variables mean something only to the preloaded library, so the two are put into
    // the environment together.
    faults.push_back(std::string("LD_PRELOAD=") + ZENTRIX_FAULT_SHIM);
    return faults;
}

// "-" as a FILE is standard input, a file or a pipe, as "-o -" is standard output.
TEST_F(ProcessCli, DashAsTheFileIsStandardInput)
{
    const std::string input = Input();
    // The single quotes keep the shell from splitting a path that holds a blank.
    const std::string piped = "cat '" + input + "' | '" + ZENTRIX_CLI + "' check -";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string stdinFile, prints;
    } cases[] = {
        {"check from a file", {ZENTRIX_CLI, "check", "-"}, input, "complete, 1 poles"},
        {"check from a pipe", {"/bin/sh", "-c", piped}, "", "complete, 1 poles"},
        {"eval from a file",
         {ZENTRIX_CLI, "eval", "--format", "json", "-"},
         input,
         "\"input\": \"step\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TChild child;
        // This is empty for the shell row, where cat feeds the command through the pipe instead.
        child.stdinFile = c.stdinFile;
        const TChildResult result = RunProgram(c.args, child);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(Out().find(c.prints), std::string::npos) << Out();
    }
}

TEST_F(ProcessCli, StandardOutputThatCannotBeWrittenFailsTheCommand)
{
    // The fault is tied to the work folder, which is why pair.ztx lies there. It gives the error
    // of a full disk on a regular file, where /dev/full is a device.
    const std::vector<std::string> fullDisk =
        Shim({"ZENTRIX_FAULT_DIR=" + work, "ZENTRIX_FAULT_CALL=write", "ZENTRIX_FAULT=ENOSPC"});
    const std::string full = "/dev/full", pair = work + "/pair.ztx";
    const char* const noSpace = "No space left on device";
    // Opening /dev/full succeeds and only the writing fails, so a command that ignores the result
    // of its last flush would end with 0. The rows cover short and long output, several files, and
    // help that comes from another program.
    const struct {
        const char* name;
        std::vector<std::string> args;
        TStdout kind;
        std::string file;
        std::vector<std::string> environment;
        const char* reason;
    } cases[] = {
        {"make", {"make", "--pole", "72,144"}, TStdout::File, full, {}, noSpace},
        {"eval", {"eval", Input()}, TStdout::File, full, {}, noSpace},
        {"check", {"check", Input()}, TStdout::File, full, {}, noSpace},
        {"export", {"export", Input(), "--to", "scipy"}, TStdout::File, full, {}, noSpace},
        {"eval of several files",
         {"eval", Input(), Input(), "--format", "json"},
         TStdout::File,
         full,
         {},
         noSpace},
        {"help", {"--help"}, TStdout::File, full, {}, noSpace},
        {"help of zentrix-render", {"render", "--help"}, TStdout::File, full, {}, noSpace},
        {"make to a full disk",
         {"make", "--pole", "72,144"},
         TStdout::File,
         pair,
         fullDisk,
         noSpace},
        {"make, standard output closed", {"make"}, TStdout::Closed, "", {}, "Bad file descriptor"},
        {"eval into a pipe whose reader is gone",
         {"eval", Input()},
         TStdout::Broken,
         "",
         {},
         "Broken pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TChild child;
        child.stdoutKind = c.kind;
        child.stdoutFile = c.file;
        child.extraEnvironment = c.environment;
        const TChildResult run = Run(c.args, child);
        // Writing to a pipe without a reader raises SIGPIPE, which by default kills the process.
        // The broken pipe row therefore passes only if the command outlives the signal and reports
        // the error itself.
        ASSERT_TRUE(run.exited) << "signal " << run.status << "\n" << run.err;
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string("zentrix-cli: standard output: ") + c.reason + "\n");
    }
}

// The sanitizer runtime says on its own line when it cannot read the program's path.
std::string WithoutSanitizerNotices(const std::string& err)
{
    std::string kept;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match only at the start of the line. Thus
        // "==7==note\nzentrix-cli: x\n" becomes "zentrix-cli: x\n", and a message with == further
        // along is kept.
        if (line.rfind("==", 0) != 0)
            kept += line + "\n";
    }
    return kept;
}

// Where the program cannot learn its own path, it still never runs a zentrix-render of the
// working folder.
TEST_F(ProcessCli, ThePictureProgramIsOnlyTheOneBesideTheProgram)
{
    // The foreign program does nothing but create this file, so its presence proves that the wrong
    // program was run.
    const std::string marker = root + "/foreign-program-ran";
    const std::string folder = root + "/folder";
    fs::create_directory(folder);
    WriteBytes(folder + "/zentrix-render", "#!/bin/sh\ntouch " + marker + "\n");
    // Without the execute permission the script could not start, and the test would pass without
    // showing anything.
    fs::permissions(folder + "/zentrix-render", fs::perms::owner_all);

    // A copy of the program in a folder whose path is longer than the kernel gives for
    // /proc/self/exe, started by a relative path from the folder above, which holds the
    // foreign program. Paths that long are reached through a descriptor of their folder.
    const std::string step(255, 'd');
    std::vector<std::string> steps = {folder};
    std::string deep = folder;
    // Fifteen steps of 256 characters, slash included, make 3840, which with a short root still
    // fits Linux's limit of 4096 for a path. The sixteenth, made below through a descriptor, goes
    // past it.
    for (int n = 0; n < 15; ++n) {
        deep += "/" + step;
        steps.push_back(step);
    }
    fs::create_directories(deep);
    // The second case works in this deep folder, so the foreign program has to stand here too.
    fs::copy_file(folder + "/zentrix-render", deep + "/zentrix-render");
    // The folder that remove_all cannot reach, removed however the test ends.
    struct TTooLong {
        int above, inner;
        std::string name;
        // As a destructor this also runs when an ASSERT leaves the test early. The order matters:
        // the copy goes first because only an empty folder can be removed, and inner is removed by
        // its name within above. If inner was never opened it is still -1, and the calls on it
        // just fail.
        ~TTooLong()
        {
            unlinkat(inner, "zentrix-cli", 0);
            close(inner);
            unlinkat(above, name.c_str(), AT_REMOVEDIR);
            close(above);
        }
    } tooLong{open(deep.c_str(), O_DIRECTORY | O_CLOEXEC), -1, step};
    // The path is relative to a descriptor, so the kernel sees only the 255 characters of the name
    // and not the whole path.
    ASSERT_EQ(mkdirat(tooLong.above, step.c_str(), 0755), 0);
    tooLong.inner = openat(tooLong.above, step.c_str(), O_DIRECTORY | O_CLOEXEC);
    const int copy = openat(tooLong.inner, "zentrix-cli", O_WRONLY | O_CREAT | O_CLOEXEC, 0755);
    const std::string program = ReadBytes(ZENTRIX_CLI);
    const ssize_t written = write(copy, program.data(), program.size());
    // The copy must be closed before it is run, since Linux refuses to execute a file that is open
    // for writing.
    close(copy);
    ASSERT_EQ(written, ssize_t(program.size()));

    const std::string png = root + "/out.png";
    // In the first row readlink fails but the program is started by the path the build gave, and
    // the picture is still drawn. In the second the program can only be reached by a relative
    // path, and it must refuse rather than guess.
    const struct {
        const char* name;
        std::string program;
        std::vector<std::string> environment;
        std::vector<std::string> folderSteps;
        int status;
        const char* says;
    } cases[] = {
        {"without /proc",
         ZENTRIX_CLI,
         Shim({"ZENTRIX_FAULT_CALL=readlink", "ZENTRIX_FAULT=ENOENT"}),
         {folder},
         0,
         ""},
        {"from a path too long for /proc",
         "./" + step + "/zentrix-cli",
         {},
         steps,
         1,
         "zentrix-cli: cannot find zentrix-render, which draws pictures: /proc/self/exe: File "
         "name too long\n"},
    };
    for (const auto& c : cases) {
        // Both ways to a picture are tried, render and export to svg, because each has to find
        // zentrix-render.
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"render", Input(), "-o", png},
              std::vector<std::string>{"export", Input(), "--to", "svg", "-o", png}}) {
            SCOPED_TRACE(std::string(c.name) + ", " + command[0]);
            TChild child;
            // Run is not used here because it would put ZENTRIX_CLI in front instead of the row's
            // own program, so the output files are set by hand.
            child.args = command;
            child.args.insert(child.args.begin(), c.program);
            child.extraEnvironment = c.environment;
            child.folderSteps = c.folderSteps;
            child.stdoutFile = root + "/stdout";
            child.stderrFile = root + "/stderr";
            const TChildResult run = RunChild(child);
            EXPECT_EQ(run.status, c.status) << run.err;
            EXPECT_FALSE(fs::exists(marker));
            EXPECT_EQ(fs::exists(png), c.status == 0);
            EXPECT_EQ(WithoutSanitizerNotices(run.err), c.says);
            // The picture is removed so that the next command cannot pass on the one drawn before.
            fs::remove(png);
            fs::remove(marker);
        }
    }
}

TEST_F(ProcessCli, BatchEvalGoesOnWithTheThreadsItGets)
{
    std::vector<std::string> files;
    for (int i = 0; i < 40; ++i)
        files.push_back(Input("s" + std::to_string(i) + ".ztx"));
    // The standard lets hardware_concurrency return 0 where the number is unknown, hence the floor
    // of 1.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    // The calling thread does a share of the work, so n jobs need n - 1 new threads. The last row
    // allows just that many: with 8 cores, 100000 jobs are cut to 8 and 7 threads suffice, so no
    // notice is expected.
    const struct {
        const char* jobs;
        int threads;  // that can be started
    } cases[] = {
        {"4", 0},
        {"4", 1},
        {"100000", std::min(cores, 40) - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("--jobs ") + c.jobs + ", " + std::to_string(c.threads) +
                     " threads");
        std::vector<std::string> args = {"eval", "--format", "json", "--jobs", c.jobs};
        args.insert(args.end(), files.begin(), files.end());
        TChild child;
        child.extraEnvironment = Shim({"ZENTRIX_FAULT_THREADS=" + std::to_string(c.threads)});
        const TChildResult run = Run(args, child);
        ASSERT_TRUE(run.exited) << "signal " << run.status;
        EXPECT_EQ(run.status, 0);
        const std::string out = Out();
        // The loop below steps from newline to newline, so the count has to be right before it
        // starts.
        ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 40);
        size_t start = 0;
        for (const std::string& file : files) {
            // The lines must come in the order of the arguments, whichever thread finished first.
            // The 11 is the ten characters before the name and the quote after it.
            EXPECT_EQ(out.compare(start, 11 + file.size(), "{\"file\": \"" + file + "\""), 0);
            start = out.find('\n', start) + 1;
        }
        // With 8 cores, "4" and one thread give wanted 4 and ran 2, so the notice says "2 of 4
        // jobs ran". On a single core wanted is 1 and nothing is said.
        const int wanted = std::min({std::atoi(c.jobs), cores, 40});
        const int ran = std::min(wanted, c.threads + 1);
        EXPECT_EQ(run.err, ran == wanted ? std::string()
                                         : "zentrix-cli eval: " + std::to_string(ran) + " of " +
                                               std::to_string(wanted) +
                                               " jobs ran (a thread could not be started: "
                                               "Resource temporarily unavailable)\n");
    }
}

// Beyond the file size limit a write fails as any other: the old file stays, no temporary.
TEST_F(ProcessCli, AFileSizeLimitFailsTheWriteAndLeavesNoTemporary)
{
    // The targets lie in work while Input writes to root, so the listing at the end shows only
    // what the write itself left.
    const std::string text = work + "/out.ztx", png = work + "/out.png";
    const struct {
        std::string target;
        std::vector<std::string> args;
    } writers[] = {
        {text, {"make", "--pole", "72,144", "-o", text}},
        {png, {"render", Input(), "-o", png}},
    };
    for (const auto& [target, args] : writers) {
        SCOPED_TRACE(args[0]);
        WriteBytes(target, "old");
        TChild child;
        // Both outputs have to be longer than 512 bytes for the limit to be met. Going past it
        // raises SIGXFSZ, which kills by default, so the exit check below also shows that the
        // signal was survived.
        child.fileSizeLimit = 512;
        const TChildResult run = Run(args, child);
        ASSERT_TRUE(run.exited) << "signal " << run.status;
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
                  "zentrix-cli " + args[0] + ": cannot write " + target + ": File too large\n");
        EXPECT_EQ(ReadBytes(target), "old");
        EXPECT_EQ(Entries(work), std::vector<std::string>{fs::path(target).filename()});
        // The next writer expects to find its own target alone in the folder.
        fs::remove(target);
    }
}

}  // namespace
