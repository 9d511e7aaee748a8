#include "charts/plot_loop.h"

#include "charts/impulses.h"
#include "charts/plot_paint.h"
#include "panes/margin_marks.h"
#include "resources/palette.h"
#include "state/loop.h"

#include <cmath>

void PaintPlotLoop(QPainter& painter, const TPlotScene& scene, const TPlotMap& map, int columns)
{
    const TExactSystem* open = scene.systems[0];
    if (!scene.closedLoop || !open)
        return;
    if (scene.kind == TPlotKind::Magnitude) {
        PaintMarginMarks(
            painter, map.plot, [&](double omega) { return map.X(std::log10(omega)); }, *open,
            scene.hertz);
        return;
    }
    const std::optional<TExactSystem>& closed = ClosedLoopOf(*open);
    if (!closed)
        return;
    const TPlotCurve curve = SampleCurve(scene, *closed, columns);
    PaintPlotCurve(painter, map, curve, kLoopColor);
    // Where the open loop's numerator reaches its denominator's degree, T's impulse response
    // starts with an impulse too: its weights go on the line under the slots'.
    if (!curve.impulses.empty())
        PaintImpulseWeights(painter, map, 5, kLoopColor, curve.impulses);
}
