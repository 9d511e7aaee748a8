// One update of the window after an edit (a key move of a root) and one move of a live drag,
// painted to the screen: with the main window alone, and with the System and Phase windows,
// the readouts and four slots as well.
#include "window_rig.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// A key move of the selected root, right and left in turn, and the repaint it asks for.
void Update(benchmark::State& bench, TOpen open)
{
    TRig rig(open);
    int step = 0;
    for (auto _ : bench) {
        rig.Send(QEvent::KeyPress, step++ % 2 ? Qt::Key_Left : Qt::Key_Right);
        QCoreApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(Update, MainWindow, TOpen::MainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Update, Everything, TOpen::Everything)->Unit(benchmark::kMillisecond);

// One move of a live drag and the repaint it asks for. With the System window open, the counter
// MetricsLagMs is how long after the last move its metrics are current again.
void LiveDrag(benchmark::State& bench, TOpen open)
{
    TRig rig(open);
    TSplaneWindow& pane = rig.Pane();
    pane.SetLiveDrag(true);
    pane.WMLButtonDown(60, 60);
    int step = 0;
    for (auto _ : bench) {
        SendDragMove(pane, QPointF(40 + step % 150, 30 + step % 90));
        ++step;
        QCoreApplication::processEvents();
    }
    if (open == TOpen::Everything)
        CountMetricsLag(bench, rig.Window());
    pane.WMButtonUp(100, 100);
}
BENCHMARK_CAPTURE(LiveDrag, MainWindow, TOpen::MainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LiveDrag, Everything, TOpen::Everything)->Unit(benchmark::kMillisecond);

}  // namespace
