// The resizable layout at 1280x900: the whole window painted after an edit, and one move of a
// live drag in its s-plane, with the main window alone and with the System and Phase windows,
// the readouts and four slots as well.
#include "window_rig.h"

#include "app/layout.h"
#include "charts/plane_chart.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// The rig's window in the resizable layout at 1280x900. The layout is an option: the classic
// one comes back at the end, so that the next rig starts in it as the rig expects.
class TResizable {
public:
    explicit TResizable(TRig& rig) : window_(rig.Window())
    {
        window_.MenuAction(CM_VIEWLAYOUTRESIZABLE)->trigger();
        window_.resize(1280, 900);
        QCoreApplication::processEvents();
    }
    ~TResizable() { window_.MenuAction(CM_VIEWLAYOUTCLASSIC)->trigger(); }
    TZentrixWindow& Window() { return window_; }

private:
    TZentrixWindow& window_;
};

// The first pole pair a little left and right in turn, as one edit each, and the whole window
// painted after it.
void ResizableUpdate(benchmark::State& bench, TOpen open)
{
    TRig rig(open);
    TResizable resizable(rig);
    TZentrixWindow& window = resizable.Window();
    TDocument& document = window.Document();
    const TExactSystem start = document.Exact();
    int step = 0;
    for (auto _ : bench) {
        TExactSystem moved = start;
        const double shift = step++ % 2 ? 0.01 : 0;
        for (const size_t i : {size_t(0), size_t(1)})
            moved.poles[i] += TComplex(shift, 0);
        document.EditExact(QStringLiteral("Move Pole"), moved);
        window.update();
        QCoreApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(ResizableUpdate, MainWindow, TOpen::MainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResizableUpdate, Everything, TOpen::Everything)->Unit(benchmark::kMillisecond);

// One move of a live drag of the first pole in the s-plane chart and the repaint it asks for.
// With the System window open, MetricsLagMs is how long after the last move its metrics are
// current again.
void ResizableLiveDrag(benchmark::State& bench, TOpen open)
{
    TRig rig(open);
    TResizable resizable(rig);
    TZentrixWindow& window = resizable.Window();
    window.MenuAction(CM_VIEWLIVEDRAG)->trigger();
    TPlaneChart& plane = window.ResizableClient()->Plane();
    const TScreenPoint root = plane.Map().ToScreen(window.Document().Exact().poles.front());
    const QPointF from(root.x, root.y);
    QMouseEvent press(QEvent::MouseButtonPress, from, plane.mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plane, &press);
    int step = 0;
    for (auto _ : bench) {
        SendDragMove(plane, from + QPointF(10 + step % 150, -(10 + step % 90)));
        ++step;
        QCoreApplication::processEvents();
    }
    if (open == TOpen::Everything)
        CountMetricsLag(bench, window);
    QMouseEvent release(QEvent::MouseButtonRelease, from, plane.mapToGlobal(from), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plane, &release);
}
BENCHMARK_CAPTURE(ResizableLiveDrag, MainWindow, TOpen::MainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResizableLiveDrag, Everything, TOpen::Everything)->Unit(benchmark::kMillisecond);

}  // namespace
