// zentrix-cli as its own process: unreadable inputs, and writes under injected faults.
#include "child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One injected fault, in the words the preloaded shim reads from its environment. A null fault
// sets no error, so the calls pass, but the shim still renames the folder if a move is asked for.
struct TFault {
    const char* call;
    const char* fault;
};

// Runs zentrix-cli as a child and keeps two places apart: faults apply to files under work, while
// stderr, the shared input and the moved folder lie directly under root, out of the shim's reach.
class FilesCli : public TProcessFixture {
protected:
    // The status is the exit status, 128 plus the signal number for a killed child, or -1 when the
    // child could not be started.
    struct TRun {
        int status;
        std::string out;
        std::string err;
    };

    // Runs zentrix-cli with extra environment. Standard output is read from a pipe, or goes
    // to stdoutFile when one is named.
    TRun Run(std::vector<std::string> args, const std::vector<std::string>& extraEnv = {},
             const std::string& stdoutFile = "")
    {
        // The program's path is both the file to start and the child's argv[0].
        args.insert(args.begin(), ZENTRIX_CLI);
        // The tests compare system error texts, so the child's locale is pinned to C and an
        // inherited LC_ALL is dropped below.
        std::vector<std::string> env = {"LC_ALL=C"};
        // AddressSanitizer refuses to start when another preloaded library comes before its
        // runtime, as the shim does; this option turns that check off. Inherited options are
        // appended after a colon, since 13 is the length of "ASAN_OPTIONS=".
        std::string asan = "ASAN_OPTIONS=verify_asan_link_order=0";
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
                asan += ":" + entry.substr(13);
            else if (entry.rfind("LC_ALL=", 0) != 0)
                env.push_back(entry);
        }
        env.push_back(asan);
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());

        int out[2];
        // Close-on-exec keeps both pipe ends out of the started program; the dup2 below gives it a
        // copy on descriptor 1, which does not carry the flag.
        EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
        // Standard error goes to a file so that only one pipe has to be drained while the child
        // runs.
        const std::string errFile = root + "/stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // With a stdoutFile nothing in the child writes to the pipe, so the read loop below ends
        // at once and out stays empty.
        if (stdoutFile.empty())
            posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        else
            posix_spawn_file_actions_addopen(&actions, 1, stdoutFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t child = 0;
        // The pointer arrays are temporaries that live until posix_spawn returns, which is long
        // enough. Failure comes back as a nonzero result, not through errno.
        const int spawned = posix_spawn(&child, args[0].c_str(), &actions, nullptr,
                                        Pointers(args).data(), Pointers(env).data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its own write end before reading, or the pipe never reaches its end
        // and the loop below hangs.
        close(out[1]);
        TRun run{-1, "", ""};
        char chunk[4096];
        // Drained before waitpid: a child with more output than the pipe holds would block in
        // write and never exit.
        for (ssize_t got; (got = read(out[0], chunk, sizeof chunk)) > 0;)
            run.out.append(chunk, size_t(got));
        close(out[0]);
        // Without a child there is nothing to wait for, and the status stays -1, which no test
        // expects.
        if (spawned != 0)
            return run;
        int status = 0;
        waitpid(child, &status, 0);
        // A crash cannot pass for an ordinary failure: an abort, signal 6, gives 134, not 1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.err = ReadBytes(errFile);
        return run;
    }

    // The environment that makes one kind of call fail on the files in the work folder.
    std::vector<std::string> Faulty(const TFault& fault) const
    {
        std::vector<std::string> env = {std::string("LD_PRELOAD=") + ZENTRIX_FAULT_SHIM,
                                        "ZENTRIX_FAULT_DIR=" + work,
                                        std::string("ZENTRIX_FAULT_CALL=") + fault.call};
        // Building a string from a null pointer is undefined, so a null fault leaves the variable
        // out.
        if (fault.fault)
            env.push_back(std::string("ZENTRIX_FAULT=") + fault.fault);
        return env;
    }

    // A system file outside the work folder, as make writes it.
    std::string Input()
    {
        // Made on first use and reused by later calls in the same root. It lies outside work, so
        // read faults do not touch it.
        const std::string path = root + "/input.ztx";
        if (!fs::exists(path))
            WriteBytes(path, Run({"make", "--s-pole", "-1,0"}).out);
        return path;
    }

    // One command line with the file it writes; the tests unpack the members in this order.
    struct TWriter {
        std::string command, target;
        std::vector<std::string> args;
    };
    // The commands that write files: make its text form, render a PNG.
    std::vector<TWriter> Writers()
    {
        // Both targets lie in work, where the shim's faults apply.
        const std::string text = work + "/out.ztx", png = work + "/out.png";
        return {{"make", text, {"make", "--pole", "72,144", "-o", text}},
                {"render", png, {"render", Input(), "-o", png}}};
    }

    // Counts newlines, so a last line without one is not counted.
    static long Lines(const std::string& text)
    {
        return std::count(text.begin(), text.end(), '\n');
    }
};

TEST_F(FilesCli, AnUnreadableInputIsOneLineAndStatusOne)
{
    const std::string folder = root + "/folder.ztx";
    fs::create_directory(folder);
    const std::string fifo = root + "/fifo.ztx";
    // A plain blocking open of a FIFO for reading waits for a writer, and none comes here, so a
    // program that opened it that way would hang instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string png = root + "/out.png";
    // The named path is the offending one, which is not always the first argument: with --slot, or
    // as eval's second file, it follows a good input. Reading /proc/self/mem starts at address 0,
    // which is not mapped, hence the input/output error.
    const struct {
        std::vector<std::string> args;
        std::string named;
        const char* reason;
    } cases[] = {
        {{"check", folder}, folder, "Is a directory"},
        {{"eval", folder}, folder, "Is a directory"},
        {{"render", folder, "-o", png}, folder, "Is a directory"},
        {{"render", Input(), "--slot", folder, "-o", png}, folder, "Is a directory"},
        {{"check", fifo}, fifo, "Is a FIFO, not a regular file"},
        {{"eval", Input(), fifo}, fifo, "Is a FIFO, not a regular file"},
        {{"check", "/dev/zero"}, "/dev/zero", "Is a device, not a regular file"},
        {{"check", "/proc/self/mem"}, "/proc/self/mem", "Input/output error"},
        {{"check", root + "/missing.ztx"}, root + "/missing.ztx", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const TRun run = Run(c.args);
        EXPECT_EQ(run.status, 1);
        // Comparing the whole text also proves that the message is a single line.
        EXPECT_EQ(run.err, "zentrix-cli: " + c.named + ": " + c.reason + "\n");
        EXPECT_FALSE(fs::exists(png));
    }
}

TEST_F(FilesCli, AFifoThatNoProgramReadsFailsAtOnce)
{
    for (const auto& [command, target, args] : Writers()) {
        SCOPED_TRACE(command);
        // With no reader, a blocking open for writing would wait for ever; the command has to give
        // up with a message instead.
        ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
        const TRun run = Run(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("cannot write " + target + ": no program reads FIFO"),
                  std::string::npos)
            << run.err;
        // A save that renames a new file over its target would have replaced the FIFO.
        EXPECT_TRUE(fs::is_fifo(target));
        fs::remove(target);
    }
}

TEST_F(FilesCli, AFailingReadIsReportedAndAnInterruptedOneCompletes)
{
    const std::string file = work + "/input.ztx";
    // The shim only touches files under work, so the input is copied there first.
    fs::copy_file(Input(), file);
    // The shim fails the first read and lets the second through, so success needs a retry. With
    // "short", the file arrives at most three bytes at a time.
    EXPECT_EQ(Run({"check", file}, Faulty({"read", "EINTR"})).status, 0);
    EXPECT_EQ(Run({"check", file}, Faulty({"read", "short"})).status, 0);
    const TRun failed = Run({"check", file}, Faulty({"read", "EIO"}));
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "zentrix-cli: " + file + ": Input/output error\n");
}

TEST_F(FilesCli, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    const struct {
        TFault fault;
        const char* reason;
    } cases[] = {
        {{"write", "ENOSPC"}, "No space left on device"},
        {{"write", "EDQUOT"}, "Disk quota exceeded"},
        {{"write", "EIO"}, "Input/output error"},
        {{"fsync", "EIO"}, "Input/output error"},
        {{"close", "EIO"}, "Input/output error"},
        {{"renameat", "EIO"}, "Input/output error"},
    };
    for (const auto& [command, target, args] : Writers()) {
        // Written by the test itself, which runs without the shim, so the fault cannot hit this
        // step.
        WriteBytes(target, "old");
        for (const auto& c : cases) {
            SCOPED_TRACE(command + ", " + c.fault.call + " " + c.fault.fault);
            const TRun run = Run(args, Faulty(c.fault));
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(Lines(run.err), 1) << run.err;
            EXPECT_NE(run.err.find("cannot write " + target + ": " + c.reason), std::string::npos)
                << run.err;
            EXPECT_EQ(ReadBytes(target), "old");
            // A temporary left behind would show up as a second entry.
            EXPECT_EQ(Entries(work), std::vector<std::string>{fs::path(target).filename()});
        }
        // The next writer has another target and expects to find only its own file in the folder.
        fs::remove(target);
    }
}

TEST_F(FilesCli, ShortAndInterruptedWritesStillWriteEveryByte)
{
    // An interrupted fsync is retried and passes. After an interrupted close the descriptor is
    // already released, so the command must still end with status 0.
    const TFault faults[] = {
        {"write", "short"}, {"write", "EINTR"}, {"fsync", "EINTR"}, {"close", "EINTR"}};
    for (const auto& [command, target, args] : Writers()) {
        ASSERT_EQ(Run(args).status, 0);
        const std::string expected = ReadBytes(target);
        // Guards the test's own strength: at three bytes a call, more than 1000 bytes take at
        // least 334 writes.
        ASSERT_GT(expected.size(), 1000u);
        for (const TFault& fault : faults) {
            SCOPED_TRACE(command + ", " + fault.call + " " + fault.fault);
            // Starting from other content, a run that wrote nothing cannot match the expected
            // bytes.
            WriteBytes(target, "old");
            const TRun run = Run(args, Faulty(fault));
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(ReadBytes(target), expected);
            EXPECT_EQ(Entries(work), std::vector<std::string>{fs::path(target).filename()});
        }
        fs::remove(target);
    }
}

TEST_F(FilesCli, AFolderMovedDuringTheSaveKeepsNoTemporary)
{
    const std::string moved = root + "/moved";
    const struct {
        const char* fault;
        int status;
        bool replaced;
    } cases[] = {{"EIO", 1, false}, {nullptr, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault ? c.fault : "no fault");
        // The previous round renamed work to moved, so the target name is cleared and work is made
        // again; creating a folder that exists is no error.
        fs::remove_all(moved);
        fs::create_directory(work);
        WriteBytes(work + "/out.ztx", "old");
        std::vector<std::string> env = Faulty({"fsync", c.fault});
        env.push_back("ZENTRIX_FAULT_MOVE=" + moved);
        const TRun run = Run({"make", "-o", work + "/out.ztx"}, env);
        EXPECT_EQ(run.status, c.status) << run.err;
        // Shows that the move took place and that the command did not recreate the old path. From
        // then on, a rename or removal by the old path could not reach the files.
        EXPECT_FALSE(fs::exists(work));
        EXPECT_EQ(Entries(moved), std::vector<std::string>{"out.ztx"});
        EXPECT_EQ(ReadBytes(moved + "/out.ztx") == "old", !c.replaced);
    }
}

TEST_F(FilesCli, DevStdoutIsWrittenToStandardOutput)
{
    const std::string text = Run({"make", "--pole", "72,144"}).out;
    const std::string captured = root + "/captured";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string stdoutFile;
        std::string begins;
    } cases[] = {
        {"make into a pipe", {"make", "--pole", "72,144", "-o", "/dev/stdout"}, "", text},
        {"make into a file", {"make", "--pole", "72,144", "-o", "/dev/stdout"}, captured, text},
        {"render into a pipe", {"render", Input(), "-o", "/dev/stdout"}, "", "\x89PNG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRun run = Run(c.args, {}, c.stdoutFile);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string out = c.stdoutFile.empty() ? run.out : ReadBytes(c.stdoutFile);
        // Only the beginning is compared: the complete text for make, and four signature bytes for
        // the PNG.
        EXPECT_EQ(out.substr(0, c.begins.size()), c.begins);
        // /dev/stdout is a symbolic link on Linux, and a save by rename would put a regular file
        // in its place.
        EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
    }
}

}  // namespace
