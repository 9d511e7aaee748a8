/*
 * Draws the root locus and the closed loop's poles onto the chart. PaintPlaneLocus asks
 * LoopShownOf for both, over a reach taken from the visible view, and puts each point through the
 * function ChartScreen returns. Positions thus follow the zoom while pen and squares keep their
 * size in pixels.
 */
#include "charts/plane_locus.h"

#include "resources/palette.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kBranchPen = 1.5;
constexpr double kSquareHalf = 3.5;

}  // namespace

TScreenOf ChartScreen(const TPlaneMap& map)
{
    // Captures the map by value, so the function may outlive the caller's map.
    return [map](TComplex s) {
        const TScreenPoint p = map.ToScreen(s);
        return QPointF(p.x, p.y);
    };
}

double ChartReach(const TPlaneMap& map)
{
    // Screen y grows downwards, so the bottom edge gives the lowest imaginary part. A view of
    // -3..1 by -2..2 has a reach of 3.
    const TComplex low = map.ToValue({map.left, map.top + map.height});
    const TComplex high = map.ToValue({map.left + map.width, map.top});
    return std::max(
        {std::abs(low.real()), std::abs(high.real()), std::abs(low.imag()), std::abs(high.imag())});
}

void PaintPlaneLocus(QPainter& painter, const TPlaneScene& scene)
{
    if (!scene.state->Loop.locus)
        return;
    // During a move the locus is that of the system as it would be dropped.
    const TExactSystem& open = scene.current ? *scene.current : scene.state->Exact[0];
    const TLoopShown shown = LoopShownOf(open, scene.state->Loop.negative, ChartReach(scene.map));
    const TScreenOf screen = ChartScreen(scene.map);
    painter.save();
    // The squares are drawn even when there are no branches to show.
    if (shown.locus) {
        painter.setPen(QPen(kLocusColor, kBranchPen));
        painter.setBrush(Qt::NoBrush);
        for (const std::vector<TLocusPoint>& branch : shown.locus->branches) {
            QPainterPath path;
            for (const TLocusPoint& point : branch) {
                if (path.elementCount() == 0)
                    path.moveTo(screen(point.s));
                else
                    path.lineTo(screen(point.s));
            }
            painter.drawPath(path);
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLocusColor);
    for (const TComplex& s : shown.squares)
        painter.drawRect(QRectF(screen(s), QSizeF())
                             .adjusted(-kSquareHalf, -kSquareHalf, kSquareHalf, kSquareHalf));
    painter.restore();
}
