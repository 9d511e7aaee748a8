/*
 * Cuts the plot down to the part where the design requirements hold, shades the rest, and draws
 * the grid and the rings on top. Allowed turns each requirement into a painter path in chart
 * coordinates and combines them; Tint subtracts the result from the plot and keeps the shaded
 * picture per thread. PaintPlaneRegions paints the tint, then the grid, then the rings, so that
 * the shading covers neither lines nor rings.
 */
#include "charts/plane_regions.h"

#include "model/axis_ticks.h"
#include "model/regions.h"
#include "panes/region_style.h"
#include "state/loop.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <optional>
#include <tuple>

namespace {

constexpr double kPixelsPerArc = 70;
constexpr double kPi = 3.14159265358979323846;

QPointF At(const TPlaneMap& map, TComplex s)
{
    const TScreenPoint p = map.ToScreen(s);
    return QPointF(p.x, p.y);
}

// Beyond every corner of the plot, seen from the origin.
double Reach(const TPlaneMap& map)
{
    const QRectF plot = PlotRect(map);
    double reach = 0;
    for (const QPointF& corner :
         {plot.topLeft(), plot.topRight(), plot.bottomLeft(), plot.bottomRight()})
        reach = std::max(reach, std::abs(map.ToValue({corner.x(), corner.y()})));
    return reach;
}

QPainterPath Disc(const TPlaneMap& map, double radius)
{
    QPainterPath disc;
    // The radius is measured along the real axis alone, which relies on the map having one scale
    // for both axes.
    const double r = std::abs(At(map, radius).x() - At(map, 0).x());
    disc.addEllipse(At(map, 0), r, r);
    return disc;
}

// The wedge of damping ratio at least zeta, out to reach.
QPainterPath Wedge(const TPlaneMap& map, double zeta, double reach)
{
    // The polygon turns from the upper edge through the negative real axis to the lower one: an
    // edge at 120° sweeps 2 * (180° - 120°) = 120° and ends at 240°, its mirror image.
    const double edge = std::arg(WedgeEdge(zeta));
    constexpr int kSteps = 64;
    QPolygonF polygon{At(map, 0)};
    for (int k = 0; k <= kSteps; ++k)
        polygon << At(map, std::polar(reach, edge + (2 * (kPi - edge)) * k / kSteps));
    QPainterPath wedge;
    wedge.addPolygon(polygon);
    wedge.closeSubpath();
    return wedge;
}

// Where every requirement that is set holds, within the plot.
QPainterPath Allowed(const TDesignRegions& regions, const TPlaneMap& map)
{
    const QRectF plot = PlotRect(map);
    // The wedge's arc is made of chords, which dip inside their circle; at twice the farthest
    // corner's distance they still pass outside the plot.
    const double reach = 2 * Reach(map);
    QPainterPath allowed;
    allowed.addRect(plot);
    if (regions.zetaMin)
        allowed = allowed.intersected(Wedge(map, *regions.zetaMin, reach));
    if (regions.settlingTime) {
        const double x = At(map, SettlingSigma(*regions.settlingTime)).x();
        // The other three edges lie a pixel outside the plot, so that x alone cuts it. With x left
        // of the plot the rectangle gets no width instead of a negative one, and nothing stays
        // allowed.
        QPainterPath half;
        half.addRect(QRectF(QPointF(plot.left() - 1, plot.top() - 1),
                            QPointF(std::max(x, plot.left() - 1), plot.bottom() + 1)));
        allowed = allowed.intersected(half);
    }
    if (regions.omegaNMax)
        allowed = allowed.intersected(Disc(map, *regions.omegaNMax));
    if (regions.omegaNMin)
        allowed = allowed.subtracted(Disc(map, *regions.omegaNMin));
    return allowed;
}

// The tint over the plot, kept while the regions, the view and the resolution stay: filling
// the cut region is most of the regions' cost, and a move of a root changes none of them.
const QImage& Tint(const TDesignRegions& regions, const TPlaneMap& map, double ratio)
{
    using TKey =
        std::tuple<TDesignRegions, TComplex, double, double, double, double, double, double>;
    thread_local std::optional<TKey> key;
    thread_local QImage tint;
    // Whatever the picture depends on must be in this key, or a stale tint is returned. There is
    // one entry a thread, so the returned image keeps its picture until a call with another key.
    const TKey now{regions,    map.view.centre, map.view.perPixel, map.width,
                   map.height, map.left,        map.top,           ratio};
    if (key && *key == now)
        return tint;
    key = now;
    const QRectF plot = PlotRect(map);
    // Rounded up to cover a fractional size: 400.5 pixels at a ratio of 1.5 make 600.75, so 601
    // columns.
    tint = QImage(int(std::ceil(plot.width() * ratio)), int(std::ceil(plot.height() * ratio)),
                  QImage::Format_ARGB32_Premultiplied);
    tint.setDevicePixelRatio(ratio);
    tint.fill(Qt::transparent);
    QPainter painter(&tint);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(-plot.topLeft());
    QPainterPath violated;
    violated.addRect(plot);
    painter.fillPath(violated.subtracted(Allowed(regions, map)), kViolatedTint);
    return tint;
}

void PaintGrid(QPainter& painter, const TPlaneMap& map)
{
    const double reach = Reach(map);
    painter.setPen(QPen(kRegionGridColour, 1));
    painter.setBrush(Qt::NoBrush);
    for (const double zeta : GridDampings()) {
        const TComplex edge = WedgeEdge(zeta) * reach;
        painter.drawLine(At(map, 0), At(map, edge));
        painter.drawLine(At(map, 0), At(map, std::conj(edge)));
    }
    const QRectF plot = PlotRect(map);
    // A plot of 700 by 500 pixels asks for 700 / 70 + 1 = 11 arcs.
    const int count = int(std::max(plot.width(), plot.height()) / kPixelsPerArc) + 1;
    for (const double omega : GridFrequencies(reach, count)) {
        const double r = std::abs(At(map, omega).x() - At(map, 0).x());
        // Qt counts in sixteenths of a degree, counterclockwise from three o'clock: 180° on from
        // 90° is the left half of the circle.
        painter.drawArc(QRectF(At(map, 0) - QPointF(r, r), QSizeF(2 * r, 2 * r)), 90 * 16,
                        180 * 16);
    }
}

}  // namespace

void PaintPlaneRegions(QPainter& painter, const TPlaneScene& scene)
{
    const TZentrixState& state = *scene.state;
    const TDesignRegions& regions = state.Regions;
    if (!regions.IsSet())
        return;
    painter.save();
    if (regions.Constrains()) {
        const QRectF plot = PlotRect(scene.map);
        painter.drawImage(plot.topLeft(),
                          Tint(regions, scene.map, painter.device()->devicePixelRatioF()));
    }
    if (regions.grid)
        PaintGrid(painter, scene.map);
    if (regions.Constrains()) {
        painter.setPen(QPen(kViolationRingColour, 1.5));
        painter.setBrush(Qt::NoBrush);
        // Where the scene carries a current system of its own, the rings judge that one and not
        // the one in slot 0.
        const TExactSystem& current = scene.current ? *scene.current : state.Exact[0];
        for (const TComplex& s : JudgedPoles(state, current)) {
            if (!MeetsRegions(regions, s))
                painter.drawEllipse(At(scene.map, s), kViolationRingRadius, kViolationRingRadius);
        }
    }
    painter.restore();
}
