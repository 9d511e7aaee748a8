// A live drag in a real window: the window on an X server of its own, the pointer moved over
// the s-plane by xdotool at a mouse's pace, and the CPU time the process spends until all the
// moves are shown, with the main window alone and with everything open. Their ratio is what
// the windows beside the main window cost; each part of everything alone tells its share.
#include "e2e/xsession.h"
#include "window_rig.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>

namespace {

// Two seconds of a mouse that reports 120 times a second.
constexpr int kMoves = 240;
const QString kMoveGap = QStringLiteral("0.00833");

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The X server, started before the application connects to it.
const TXSession& Session()
{
    static const TXSession session;
    return session;
}

// Handles events until reached() holds, looking again at least every few milliseconds.
void HandleEventsUntil(const std::function<bool()>& reached)
{
    QTimer poll;
    poll.start(5);
    while (!reached())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Runs xdotool with commands while the window handles the events they make.
void Drive(const QStringList& commands)
{
    QProcess xdotool;
    QEventLoop ended;
    QObject::connect(&xdotool, &QProcess::finished, &ended, &QEventLoop::quit);
    QObject::connect(&xdotool, &QProcess::errorOccurred, &ended, &QEventLoop::quit);
    xdotool.start(QStringLiteral("xdotool"), commands);
    ended.exec();
}

// Where the pointer lies at move k, in the pane: two loops around the dragged pole, drifting
// right, so that the last move goes where no other did.
QPoint Along(int k)
{
    const double turn = 2 * M_PI * k / (kMoves / 2);
    return QPoint(int(std::lround(90 + 40 * std::cos(turn) + k / 8.0)),
                  int(std::lround(70 + 30 * std::sin(turn))));
}

// The pane's last mouse move, as the window received it.
class TLastMove : public QObject {
public:
    QPoint at{-1, -1};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return QObject::eventFilter(watched, event);
    }
};

struct TDragCost {
    double cpuMsPerMove;
    double metricsLagMs;
};

// One drag of the first pole along the path: the process's CPU time from the first move until
// the last is shown, the metrics current included.
TDragCost Drag(TOpen open)
{
    TRig rig(open);
    TZentrixWindow& window = rig.Window();
    TSplaneWindow& pane = rig.Pane();
    window.move(0, 0);
    int top = 0;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible()) {
            other->move(window.frameGeometry().right() + 10, top);
            top += other->frameGeometry().height() + 10;
        }
    }
    HandleEventsUntil([&] {
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown->isVisible() && !shown->windowHandle()->isExposed())
                return false;
        }
        return true;
    });
    pane.SetLiveDrag(true);
    TLastMove lastMove;
    pane.installEventFilter(&lastMove);
    const QString id = QString::number(window.winId());
    auto moveTo = [&](QPoint at) {
        const QPoint inWindow = pane.mapTo(&window, at);
        return QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), id,
                           QString::number(inWindow.x()), QString::number(inWindow.y())};
    };

    Drive(moveTo(QPoint(60, 60)) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")});
    HandleEventsUntil([&] { return pane.Dragging(); });

    QStringList moves;
    for (int k = 0; k < kMoves; ++k)
        moves << QStringLiteral("sleep") << kMoveGap << moveTo(Along(k));
    const double cpuBefore = ProcessCpuMs();
    Drive(moves);
    HandleEventsUntil([&] { return lastMove.at == Along(kMoves - 1); });
    const auto stopped = std::chrono::steady_clock::now();
    if (Opens(open, TOpen::SystemWindow))
        HandleEventsUntil([&] { return MetricsCurrent(window); });
    QCoreApplication::processEvents();
    const TDragCost cost{
        (ProcessCpuMs() - cpuBefore) / kMoves,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stopped)
            .count()};

    Drive({QStringLiteral("mouseup"), QStringLiteral("1")});
    HandleEventsUntil([&] { return !pane.Dragging(); });
    return cost;
}

bool SessionReady(benchmark::State& bench)
{
    if (!Session().Ready()) {
        bench.SkipWithError("Xvfb did not start");
        return false;
    }
    qputenv("DISPLAY", Session().Display().c_str());
    EnsureApplication("xcb");
    return true;
}

void RealDrag(benchmark::State& bench)
{
    if (!SessionReady(bench))
        return;
    for (auto _ : bench) {
        const TDragCost alone = Drag(TOpen::MainWindow);
        const TDragCost everything = Drag(TOpen::Everything);
        bench.counters["MainWindowCpuMs"] = alone.cpuMsPerMove;
        bench.counters["EverythingCpuMs"] = everything.cpuMsPerMove;
        bench.counters["Ratio"] = everything.cpuMsPerMove / alone.cpuMsPerMove;
        bench.counters["MetricsLagMs"] = everything.metricsLagMs;
    }
}
BENCHMARK(RealDrag)->Iterations(1)->Unit(benchmark::kMillisecond);

// What one part of everything adds to a move, beside the main window alone.
void RealDragBeside(benchmark::State& bench, TOpen part)
{
    if (!SessionReady(bench))
        return;
    for (auto _ : bench) {
        const TDragCost alone = Drag(TOpen::MainWindow);
        const TDragCost beside = Drag(part);
        bench.counters["MainWindowCpuMs"] = alone.cpuMsPerMove;
        bench.counters["AddedCpuMs"] = beside.cpuMsPerMove - alone.cpuMsPerMove;
    }
}
BENCHMARK_CAPTURE(RealDragBeside, Slots, TOpen::Slots)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RealDragBeside, SystemWindow, TOpen::SystemWindow)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RealDragBeside, PhaseWindow, TOpen::PhaseWindow)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RealDragBeside, Readouts, TOpen::Readouts)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
