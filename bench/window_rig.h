#pragma once

// The window the update and drag benchmarks measure: the main window alone, or with
// everything a user may have open beside it.

#include "app/mainwin.h"
#include "app/system_window.h"
#include "model/files.h"
#include "paint_support.h"
#include "resources/commands.h"
#include "resources/palette.h"
#include "splane/splane.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

inline TSystem WithRoots(std::initializer_list<TPoint> poles,
                         std::initializer_list<TPoint> zeros = {})
{
    TSystem sys;
    for (TPoint p : poles)
        sys.PolePos[sys.NumPoles++] = p;
    for (TPoint z : zeros)
        sys.ZeroPos[sys.NumZeros++] = z;
    sys.CalcGetOutput(1);
    return sys;
}

// What lies beside the main window: nothing, everything, or one part of everything alone, which
// tells what that part costs.
// Each rig starts from the default options: those a rig turns on (the readouts, the layout) are
// kept in the settings file, and the next rig would start with them, or turn them off.
inline bool ForgetOptions()
{
    std::error_code ignored;
    std::filesystem::remove(BenchFolder() + "/config/Zentrix/Zentrix.conf", ignored);
    return true;
}

enum class TOpen { MainWindow, Everything, Slots, SystemWindow, PhaseWindow, Readouts };

inline bool Opens(TOpen open, TOpen part)
{
    return open == TOpen::Everything || open == part;
}

// The main window with a system of three pairs, its first pole selected; with everything open,
// also the System and Phase windows, the readouts and four slots of moderately damped systems.
class TRig {
public:
    explicit TRig(TOpen open)
    {
        QDir::setCurrent(QString::fromStdString(BenchFolder()));
        window_.show();
        for (const auto& [x, y] : {std::pair{60, 60}, std::pair{120, 100}, std::pair{200, 40}}) {
            window_.DoPole();
            Pane().WMLButtonDown(int16_t(x), int16_t(y));
            window_.DoZero();
            Pane().WMLButtonDown(int16_t(x + 20), int16_t(y + 30));
        }
        if (Opens(open, TOpen::Slots)) {
            const TSystem systems[] = {WithRoots({{108, 36}, {108, 252}}, {{200, 144}}),
                                       WithRoots({{72, 144}}),
                                       WithRoots({{100, 100}, {100, 188}, {110, 144}}),
                                       WithRoots({{120, 144}}, {{60, 120}, {60, 168}})};
            for (int n = 1; n <= 4; ++n) {
                WriteSystemFile(BenchFolder() + "/" + std::to_string(n) + ".dat", systems[n - 1]);
                window_.DoRecall(n);
            }
        }
        for (const auto& [part, item] : {std::pair{TOpen::SystemWindow, CM_VIEWSYSTEM},
                                         std::pair{TOpen::PhaseWindow, CM_VIEWPHASE},
                                         std::pair{TOpen::Readouts, CM_VIEWREADOUTS}}) {
            if (Opens(open, part))
                window_.MenuAction(item)->trigger();
        }
        Send(QEvent::KeyPress, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    TSplaneWindow& Pane() { return *window_.SplaneWindow(); }
    TZentrixWindow& Window() { return window_; }

    void Send(QEvent::Type type, int key)
    {
        QKeyEvent event(type, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&Pane(), &event);
    }

private:
    const bool application_ = (EnsureApplication(), ForgetOptions());
    TZentrixWindow window_;
};

// Whether the System window's metrics are those of the system shown: not greyed as pending.
inline bool MetricsCurrent(const TZentrixWindow& window)
{
    const auto* metrics = window.SystemWindow()->findChild<QTableWidget*>("metrics");
    return metrics->item(0, 0)->foreground().color() == kSlotColor[0];
}

// The counter MetricsLagMs: how long from now until the System window's metrics are current.
inline void CountMetricsLag(benchmark::State& bench, const TZentrixWindow& window)
{
    const auto stopped = std::chrono::steady_clock::now();
    while (!MetricsCurrent(window))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    bench.counters["MetricsLagMs"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stopped)
            .count();
}
