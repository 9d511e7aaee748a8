// One step of the drag of a closed-loop square along its root-locus branch, with everything
// following it: the panes, the System and Phase windows, the readouts and four slots. The
// counter MetricsLagMs is how long after the last move the System window's metrics are current.
#include "window_rig.h"

#include "model/geometry.h"
#include "panes/locus_view.h"
#include "splane/locus_paint.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

void LocusDrag(benchmark::State& bench)
{
    TRig rig(TOpen::Everything);
    rig.Window().MenuAction(CM_VIEWLOCUS)->trigger();
    QCoreApplication::processEvents();
    const TZentrixState& state = rig.Window().State();
    const TScreenOf screen = SplaneScreen(state.System[0]);
    const TLoopShown shown = LoopShownOf(state.Exact[0], false, kPlaneReach);
    if (shown.squares.empty()) {
        bench.SkipWithError("no closed-loop pole to drag");
        return;
    }
    const QPointF square = screen(shown.squares.front());
    const std::optional<TSquareMove> move =
        PickUpSquare(state.Exact[0], false, kPlaneReach, square, screen);
    if (!move) {
        bench.SkipWithError("the square was not picked up");
        return;
    }
    // The branch's points on the pane, visited back and forth.
    std::vector<QPoint> along;
    for (const TLocusPoint& point : move->branch) {
        const QPointF at = screen(point.s);
        if (at.x() >= 0 && at.y() >= 0 && at.x() < kPlaneSize && at.y() < kPlaneSize)
            along.push_back(at.toPoint());
    }
    TSplaneWindow& pane = rig.Pane();
    pane.WMLButtonDown(int16_t(square.x()), int16_t(square.y()));
    if (!pane.SquareHeld() || along.size() < 2) {
        bench.SkipWithError("no branch to drag along");
        return;
    }
    size_t step = 0;
    for (auto _ : bench) {
        const size_t turn = step++ % (2 * along.size() - 2);
        SendDragMove(pane, along[turn < along.size() ? turn : 2 * along.size() - 2 - turn]);
        QCoreApplication::processEvents();
    }
    if (state.Exact[0].gain == move->before.gain)
        bench.SkipWithError("K never changed");
    CountMetricsLag(bench, rig.Window());
    pane.Cancel();
    rig.Window().MenuAction(CM_VIEWLOCUS)->trigger();
}
BENCHMARK(LocusDrag)->Unit(benchmark::kMillisecond);

}  // namespace
