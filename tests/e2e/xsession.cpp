#include "xsession.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

pid_t Spawn(const std::string& command, const std::string& workDir)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (!workDir.empty() && chdir(workDir.c_str()) != 0)
            _exit(127);
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void Stop(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

}  // namespace

TXSession::TXSession()
{
    for (int display = 90 + getpid() % 100; display < 400; ++display) {
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
            std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock"))
            continue;
        xvfb_ = Spawn("Xvfb :" + std::to_string(display) +
                          " -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1",
                      "");
        for (int i = 0; i < 100; ++i) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display))) {
                display_ = display;
                return;
            }
            std::this_thread::sleep_for(50ms);
        }
        Stop(xvfb_);
    }
}

TXSession::~TXSession()
{
    Stop(program_);
    Stop(xvfb_);
}

void TXSession::Launch(const std::string& program, const std::string& workDir)
{
    // Leak reports from the X and font libraries at exit are not this check's concern.
    program_ = Spawn("env DISPLAY=:" + std::to_string(display_) +
                         " QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 " + program,
                     workDir);
}

bool TXSession::ProgramRunning()
{
    return program_ > 0 && waitpid(program_, nullptr, WNOHANG) == 0;
}

bool TXSession::WaitForExit(int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (waitpid(program_, nullptr, WNOHANG) == program_) {
            program_ = -1;
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

std::string TXSession::Run(const std::string& command) const
{
    const std::string full = "DISPLAY=:" + std::to_string(display_) + " " + command;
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
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        std::string ids =
            Run("xdotool search --onlyvisible --name '" + namePattern + "' 2>/dev/null");
        if (!ids.empty())
            return ids.substr(0, ids.find('\n'));
        std::this_thread::sleep_for(100ms);
    }
    return "";
}

QImage TXSession::Screenshot(const std::string& windowId) const
{
    const std::string path = std::filesystem::temp_directory_path() /
                             ("zentrix-shot-" + std::to_string(getpid()) + ".png");
    Run("import -window " + windowId + " " + path);
    QImage shot(QString::fromStdString(path));
    std::filesystem::remove(path);
    return shot.convertToFormat(QImage::Format_RGB32);
}

bool Eventually(const std::function<bool()>& reached)
{
    for (int waited = 0; waited < 5000; waited += 100) {
        if (reached())
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return reached();
}
