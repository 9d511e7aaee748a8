#include "charts/plot_loop.h"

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
    if (closed)
        PaintPlotCurve(painter, map, SampleCurve(scene, *closed, columns), kLoopColor);
}
