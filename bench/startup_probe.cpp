// Starts the program as main() does, waits for the main window's first paint, prints the
// time since the process started and the peak resident memory, and exits.
#include "app/mainwin.h"

#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The kernel gives the start in clock ticks since boot, so it is divided by the tick rate and
// taken from the uptime: 250 ticks at 100 a second and an uptime of 2.9 s give 0.4 s.
double SecondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the program name in parentheses and may hold spaces or a parenthesis
    // itself, so counting begins after the last one, at field 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    // Drops fields 3 to 21, which leaves the start time, field 22, as the next to read.
    for (int i = 3; i < 22; ++i)
        fields >> field;
    unsigned long long startTicks = 0;
    fields >> startTicks;
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    return uptime - double(startTicks) / double(sysconf(_SC_CLK_TCK));
}

class TFirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter runs before the window handles the event. Quitting through a zero timer lets
        // this paint finish first.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    TMainApp app(argc, argv);
    TZentrixWindow window;
    TFirstPaint firstPaint;
    // Installed before show(), so that the first paint cannot slip past it.
    window.installEventFilter(&firstPaint);
    window.show();
    app.exec();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes, hence the division by 1024.
    std::printf("first paint after %.1f ms, peak RSS %.1f MB\n",
                SecondsSinceProcessStart() * 1000.0, usage.ru_maxrss / 1024.0);
    return 0;
}
