/*
 * Paints a TPlaneScene from back to front and works out the map a chart of a given size uses.
 * MapOn joins a view to the plot area, and the painters place everything through that map, so
 * roots move with the view while their glyphs keep their size. The ground comes first, unclipped,
 * because its numbers lie outside the plot; what follows is clipped to it. The scene only points
 * to the state and the current system, so both have to last until the paint returns.
 */
#include "charts/plane_paint.h"

#include "charts/axes.h"
#include "charts/plane_locus.h"
#include "charts/plane_regions.h"
#include "model/axis_ticks.h"
#include "resources/palette.h"

#include <QPainter>
#include <cmath>

namespace {

const QColor kAxisColour(110, 110, 110);
const QColor kOverlayColour(0, 0, 192);
constexpr double kGlyphHalf = 4.5;  // half the width of a cross, the radius of a ring
constexpr double kGlyphPen = 1.5;
constexpr double kHoverRadius = 3;
constexpr double kPixelsPerTick = 50;
constexpr double kMarkReach = 8;

QPointF At(const TPlaneMap& map, TComplex s)
{
    const TScreenPoint p = map.ToScreen(s);
    return QPointF(p.x, p.y);
}

// The multiples of step within lo..hi, every one numbered.
std::vector<TTick> MultiplesOf(double step, double lo, double hi)
{
    std::vector<TTick> ticks;
    // Counts whole multiples instead of adding up step, so that rounding errors do not build up.
    // Step 0.5 over -1.2..1 starts at ceil(-2.4) = -2 and gives -1, -0.5, 0, 0.5 and 1. step has
    // to be above zero.
    for (double k = std::ceil(lo / step); k * step <= hi; ++k)
        ticks.push_back({k * step, true});
    return ticks;
}

// Both axes take the step the longer one chooses, so that a grid square is a square.
void PaintGround(QPainter& painter, const TPlaneScene& scene)
{
    const TPlaneMap& map = scene.map;
    const QRectF plot = PlotRect(map);
    // The plot's bottom edge has the larger screen y but the lower jω.
    const TComplex lowLeft = map.ToValue({plot.left(), plot.bottom()});
    const TComplex highRight = map.ToValue({plot.right(), plot.top()});
    // Asks for about one tick in 50 pixels: a longer side of 600 gives 600 / 50 + 1 = 13.
    const int count = int(std::max(plot.width(), plot.height()) / kPixelsPerTick) + 1;
    // Only the step is wanted from LinearTicks. The ticks it returns are dropped, since
    // MultiplesOf builds those of both axes from the one step.
    double step = 1;
    if (plot.width() >= plot.height())
        LinearTicks(lowLeft.real(), highRight.real(), count, &step);
    else
        LinearTicks(lowLeft.imag(), highRight.imag(), count, &step);
    const TAxisMarks sigma = MarksOf(
        MultiplesOf(step, lowLeft.real(), highRight.real()), step,
        [&](double v) {
            return map.ToScreen({v, 0}).x;
        },
        QStringLiteral("σ"));
    const TAxisMarks omega = MarksOf(
        MultiplesOf(step, lowLeft.imag(), highRight.imag()), step,
        [&](double v) {
            return map.ToScreen({0, v}).y;
        },
        QStringLiteral("jω"));
    PaintChartAxes(painter, scene.size, plot, sigma, omega);

    const QPointF origin = At(map, {0, 0});
    painter.setPen(QPen(kAxisColour, 1));
    // No clip is set yet, so an axis outside the plot has to be left out here or it would run
    // through the margins.
    if (origin.y() >= plot.top() && origin.y() <= plot.bottom())
        painter.drawLine(QPointF(plot.left(), origin.y()), QPointF(plot.right(), origin.y()));
    if (origin.x() >= plot.left() && origin.x() <= plot.right())
        painter.drawLine(QPointF(origin.x(), plot.top()), QPointF(origin.x(), plot.bottom()));
}

void PaintRoots(QPainter& painter, const TPlaneMap& map, const TExactSystem& sys,
                const QColor& colour)
{
    painter.setPen(QPen(colour, kGlyphPen));
    // The rings stay hollow, and the dotted mark and the hover ring painted later rely on this
    // brush as well.
    painter.setBrush(Qt::NoBrush);
    for (const TComplex& s : sys.poles) {
        const QPointF c = At(map, s);
        painter.drawLine(c + QPointF(-kGlyphHalf, -kGlyphHalf),
                         c + QPointF(kGlyphHalf, kGlyphHalf));
        painter.drawLine(c + QPointF(-kGlyphHalf, kGlyphHalf),
                         c + QPointF(kGlyphHalf, -kGlyphHalf));
    }
    for (const TComplex& s : sys.zeros)
        painter.drawEllipse(At(map, s), kGlyphHalf, kGlyphHalf);
}

void PaintHover(QPainter& painter, const TPlaneMap& map, const TExactSystem& sys, double omega)
{
    const QPointF point = At(map, {0, omega});
    // Sets its own pen for each kind of root: solid to the zeros, dashed to the poles.
    auto lines = [&](const std::vector<TComplex>& roots, Qt::PenStyle style) {
        painter.setPen(QPen(kOverlayColour, 1, style));
        for (const TComplex& s : roots)
            painter.drawLine(point, At(map, s));
    };
    lines(sys.zeros, Qt::SolidLine);
    lines(sys.poles, Qt::DashLine);
    // Back to a solid pen, or the ring would take the dashes of the poles' lines.
    painter.setPen(QPen(kOverlayColour, 1));
    painter.drawEllipse(point, kHoverRadius, kHoverRadius);
}

}  // namespace

QRectF PlotRect(const TPlaneMap& map)
{
    return QRectF(map.left, map.top, map.width, map.height);
}

TPlaneMap MapOn(const TPlaneView& view, QSizeF size)
{
    const QRectF plot = PlotArea(size);
    // The map's fields come in the order view, width, height, left, top: the size before the
    // position.
    return {view, plot.width(), plot.height(), plot.left(), plot.top()};
}

double ReachInForce(const TZentrixState& state)
{
    return state.InForce[0] ? state.InForce[0]->planeReach : kPlaneReach;
}

TPlaneView ViewInForce(const TZentrixState& state, QSizeF size)
{
    const QRectF plot = PlotArea(size);
    return ViewOfReach(ReachInForce(state), plot.width(), plot.height());
}

void PaintPlaneChart(QPainter& painter, const TPlaneScene& scene)
{
    painter.save();
    PaintGround(painter, scene);
    // Switched on only after the ground, so that its straight lines are drawn without smoothing.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(PlotRect(scene.map));
    // Regions and locus go beneath the roots, so that they never cover a glyph.
    PaintPlaneRegions(painter, scene);
    PaintPlaneLocus(painter, scene);
    const TZentrixState& state = *scene.state;
    // Starts at 1 because entry 0 is the current system, which is painted last to lie over the
    // slots.
    for (int n = 1; n < 5; ++n) {
        if (state.Shown(n) && state.HoldsSystem(n))
            PaintRoots(painter, scene.map, state.Exact[n], kSlotColor[n]);
    }
    // The hover lines use this system too, so during a move they lead to the roots as drawn.
    const TExactSystem& current = scene.current ? *scene.current : state.Exact[0];
    PaintRoots(painter, scene.map, current, kSlotColor[0]);
    if (scene.marked) {
        painter.setPen(QPen(kSlotColor[0], 1, Qt::DotLine));
        // An empty rectangle at the root, grown by 8 on each side, makes a square of 16 around the
        // glyph of 9.
        painter.drawRect(QRectF(At(scene.map, *scene.marked), QSizeF())
                             .adjusted(-kMarkReach, -kMarkReach, kMarkReach, kMarkReach));
    }
    if (scene.hoverOmega)
        PaintHover(painter, scene.map, current, *scene.hoverOmega);
    painter.restore();
}
