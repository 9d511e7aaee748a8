/*
 * Runs an X server, a window manager and the program as child processes and drives them through
 * shell commands. The constructor starts Xvfb and learns its display number through a pipe;
 * Launch, StartWindowManager and Run all pass that display on, so they need a session that is
 * Ready. Waits for windows and for processes to end go through Eventually, which polls.
 */
#include "xsession.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Room for the window at a scale of 2.
constexpr char kScreen[] = "1600x1200x24";

// Ends a child: politely first, so that Xvfb removes its socket and lock file.
void Stop(pid_t& pid)
{
    // A pid of 0 or -1 would make kill signal a whole group of processes. The test also lets Stop
    // take a child that never started or has already been stopped.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    // waitpid returns 0 while the child runs and its pid once it has ended, which also reaps it.
    // After ten seconds SIGKILL follows, and the wait can then block.
    if (!Eventually([&] { return waitpid(pid, nullptr, WNOHANG) == pid; }, 10000)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

// Xvfb's start-up notices would only clutter the checks' output.
void Quiet()
{
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close(null);
}

// The display number Xvfb writes to the pipe once it accepts connections; "" if it never does.
std::string ReadDisplay(int fd)
{
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 1000) <= 0)
            continue;
        char c = 0;
        // A read of 0 bytes means that Xvfb has ended and closed its end of the pipe.
        if (read(fd, &c, 1) != 1)
            return "";
        if (c == '\n')
            return number.empty() ? "" : ":" + number;
        number += c;
    }
    return "";
}

}  // namespace

TXSession::TXSession()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    // Xvfb inherits the pipe's write end across exec and is told its number as text.
    const std::string fd = std::to_string(pipeFds[1]);
    xvfb_ = fork();
    if (xvfb_ == 0) {
        close(pipeFds[0]);
        Quiet();
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", kScreen, "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        // _exit skips the exit handlers and stream buffers that the child copied from the test
        // process.
        _exit(127);
    }
    // While the parent held the write end open, ReadDisplay would never see the end of file if
    // Xvfb failed to start.
    close(pipeFds[1]);
    if (xvfb_ > 0)
        display_ = ReadDisplay(pipeFds[0]);
    close(pipeFds[0]);
    if (display_.empty())
        Stop(xvfb_);
}

TXSession::~TXSession()
{
    // The clients go before the server they are connected to.
    Stop(program_);
    Stop(windowManager_);
    Stop(xvfb_);
}

void TXSession::Launch(const std::string& program, const std::string& workDir,
                       const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& environment)
{
    // The pointers borrow from program and args, which outlive the exec; execv needs the closing
    // null.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    program_ = fork();
    if (program_ == 0) {
        if (chdir(workDir.c_str()) != 0)
            _exit(127);
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // The program's options stay in the working directory, away from the user's.
        setenv("XDG_CONFIG_HOME", workDir.c_str(), 1);
        // Leak reports from the X and font libraries at exit are not this check's concern.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        // Set last, so the caller's values win over the defaults above. A relative program path is
        // resolved after chdir, from workDir.
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

bool TXSession::StartWindowManager()
{
    windowManager_ = fork();
    if (windowManager_ == 0) {
        setenv("DISPLAY", display_.c_str(), 1);
        Quiet();
        execlp("openbox", "openbox", static_cast<char*>(nullptr));
        _exit(127);
    }
    // A window manager announces itself on the root window once it has taken over.
    return windowManager_ > 0 && Eventually([&] {
               return Run("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
                      std::string::npos;
           });
}

bool TXSession::WaitForExit(int timeoutMs)
{
    if (!Eventually([&] { return waitpid(program_, nullptr, WNOHANG) == program_; }, timeoutMs))
        return false;
    // The process has been reaped and its pid may be given out again, so the destructor must not
    // signal it.
    program_ = -1;
    return true;
}

std::string TXSession::Run(const std::string& command) const
{
    const std::string full = "DISPLAY=" + display_ + " " + command;
    std::string output;
    if (FILE* pipe = popen(full.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (fgets(buffer.data(), int(buffer.size()), pipe))
            output += buffer.data();
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

std::string TXSession::FindWindow(const std::string& namePattern, int timeoutMs) const
{
    std::string ids;
    Eventually(
        [&] {
            ids = Run("xdotool search --onlyvisible --name '" + namePattern + "' 2>/dev/null");
            return !ids.empty();
        },
        timeoutMs);
    // With several matches the ids come one to a line: "12\n34" gives "12".
    return ids.substr(0, ids.find('\n'));
}

QImage TXSession::Screenshot(const std::string& windowId) const
{
    // The process id and display number keep the files of parallel sessions apart. substr(1) drops
    // the colon and needs a display that is not empty.
    const std::string path =
        std::filesystem::temp_directory_path() /
        ("zentrix-shot-" + std::to_string(getpid()) + "-" + display_.substr(1) + ".png");
    Run("import -window " + windowId + " " + path);
    QImage shot(QString::fromStdString(path));
    std::filesystem::remove(path);
    // One fixed format makes the pixels opaque, so that they compare equal to qRgb values.
    return shot.convertToFormat(QImage::Format_RGB32);
}

bool Eventually(const std::function<bool()>& reached, int timeoutMs)
{
    // The condition is tested before the clock, so it runs at least once even with a timeout of 0.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!reached()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}
