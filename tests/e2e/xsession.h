#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// A private Xvfb display with the program under test running in it, driven by xdotool. Xvfb
// chooses a free display itself, so sessions side by side never share one; the destructor ends
// the program and the X server.
class TXSession {
public:
    TXSession();
    ~TXSession();
    TXSession(const TXSession&) = delete;
    TXSession& operator=(const TXSession&) = delete;

    bool Ready() const { return !display_.empty(); }
    // The display, as ":N", for a program that connects to it itself.
    const std::string& Display() const { return display_; }

    // Starts a program on the display in the given working directory, with its arguments and
    // further environment variables.
    void Launch(const std::string& program, const std::string& workDir,
                const std::vector<std::string>& args = {},
                const std::vector<std::pair<std::string, std::string>>& environment = {});
    // Starts openbox on the display; true once it manages windows.
    bool StartWindowManager();
    // Waits up to the timeout for the program to end; true if it ended.
    bool WaitForExit(int timeoutMs);

    // Runs a shell command with DISPLAY set; returns its standard output, trimmed.
    std::string Run(const std::string& command) const;
    // The first window whose name matches the pattern, or "" after the timeout.
    std::string FindWindow(const std::string& namePattern, int timeoutMs = 30000) const;
    QImage Screenshot(const std::string& windowId) const;

private:
    std::string display_;  // ":N"
    pid_t xvfb_ = -1;
    pid_t program_ = -1;
    pid_t windowManager_ = -1;
};

// The program under test runs at its own pace, slower under load: true once reached() holds.
bool Eventually(const std::function<bool()>& reached, int timeoutMs = 30000);
