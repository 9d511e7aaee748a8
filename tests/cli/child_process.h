#pragma once

// zentrix-cli as a process of its own, started as a shell starts it: standard output in a file
// (/dev/full among them), closed, or a pipe whose reader has gone while SIGPIPE is ignored;
// standard error in a file; a working folder and a file size limit of its own.
// Beside it, the temporary folder that the tests of such processes work in.
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

enum class TStdout { File, Closed, Broken };

struct TChild {
    std::vector<std::string> args;  // the program first
    std::vector<std::string> extraEnvironment;
    TStdout stdoutKind = TStdout::File;
    std::string stdoutFile;  // for TStdout::File
    std::string stderrFile;
    std::string stdinFile;  // the test's own standard input when empty
    // The working folder, entered one step at a time: a path longer than PATH_MAX cannot be
    // entered at once.
    std::vector<std::string> folderSteps;
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

struct TChildResult {
    bool exited = false;
    int status = -1;  // the exit status, else the signal
    bool hung = false;
    std::string err;
};

// The test's environment with the sanitizers' reports on a status of their own (99), apart
// from the documented ones, English messages, and the extra entries last.
inline std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra)
{
    std::vector<std::string> environment = {"ASAN_OPTIONS=exitcode=99:verify_asan_link_order=0",
                                            "UBSAN_OPTIONS=exitcode=99:print_stacktrace=1",
                                            "LC_ALL=C"};
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (entry.rfind("ASAN_OPTIONS=", 0) != 0 && entry.rfind("UBSAN_OPTIONS=", 0) != 0 &&
            entry.rfind("LC_ALL=", 0) != 0)
            environment.push_back(entry);
    }
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

inline std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs the child to its end, or kills it when it outlives the timeout. Between fork and exec
// the child makes only calls that are safe there: the test process may run threads.
inline TChildResult RunChild(TChild child, std::chrono::seconds timeout = std::chrono::seconds(60))
{
    std::vector<std::string> environment = ChildEnvironment(child.extraEnvironment);
    const std::vector<char*> argv = Pointers(child.args), envp = Pointers(environment);
    int broken[2] = {-1, -1};
    if (child.stdoutKind == TStdout::Broken) {
        EXPECT_EQ(pipe2(broken, O_CLOEXEC), 0);
        close(broken[0]);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& step : child.folderSteps) {
            if (chdir(step.c_str()) != 0)
                _exit(126);
        }
        // Standard error first: a closed standard output would take its file's descriptor.
        dup2(open(child.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        if (!child.stdinFile.empty())
            dup2(open(child.stdinFile.c_str(), O_RDONLY), 0);
        if (child.stdoutKind == TStdout::File)
            dup2(open(child.stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        else if (child.stdoutKind == TStdout::Closed)
            close(1);
        else {
            dup2(broken[1], 1);
            signal(SIGPIPE, SIG_IGN);
        }
        const rlimit limit = {child.fileSizeLimit, child.fileSizeLimit};
        if (child.fileSizeLimit != RLIM_INFINITY)
            setrlimit(RLIMIT_FSIZE, &limit);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (broken[1] >= 0)
        close(broken[1]);
    TChildResult result;
    if (pid < 0) {
        ADD_FAILURE() << "fork failed";
        return result;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    result.err = ReadBytes(child.stderrFile);
    return result;
}

// A temporary folder of the test's own, root, with an empty folder work inside; removed after.
class TProcessFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = MakeTempFolder("zentrix-cli");
        ASSERT_FALSE(root.empty());
        work = root + "/work";
        std::filesystem::create_directory(work);
    }
    void TearDown() override { RemoveTempFolder(root); }

    std::vector<std::string> Entries(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string root, work;
};
