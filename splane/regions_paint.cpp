/*
 * Shows the design regions on the s-plane pane: a tint where a pixel's value fails them, an
 * optional grid of damping rays and frequency arcs, and rings around the judged poles that fail.
 * Grid and rings are built as s-plane values and reach the pixels through Stroke. The tint needs a
 * test for each pixel, so its image is kept between paints and painted first, under the lines.
 */
#include "splane/regions_paint.h"

#include "model/geometry.h"
#include "model/regions.h"
#include "panes/region_style.h"
#include "platform/dc.h"
#include "state/loop.h"

#include <QImage>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int kGridArcs = 8;
constexpr double kPi = 3.14159265358979323846;

// The tint over the pane, kept while the regions and the plane's scale stay.
const QImage& Tint(const TDesignRegions& regions, const TSystem& plane)
{
    thread_local std::optional<std::pair<TDesignRegions, std::array<double, 2>>> key;
    // One image per thread; the reference handed out shows new contents once a later call on that
    // thread rebuilds it.
    thread_local QImage tint;
    // The key takes the plane's spans, not its limits, so it relies on equal spans meaning the
    // same plane.
    const std::array<double, 2> scale{plane.SigmaMax - plane.SigmaMin,
                                      plane.OmegaMax - plane.OmegaMin};
    if (key && key->first == regions && key->second == scale)
        return tint;
    key.emplace(regions, scale);
    tint = QImage(kSplaneRect.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage is uninitialised and the loop writes only the failing pixels, so the rest must
    // be cleared here.
    tint.fill(Qt::transparent);
    const QRgb premultiplied = qPremultiply(kViolatedTint.rgba());
    for (int y = 0; y < tint.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tint.scanLine(y));
        for (int x = 0; x < tint.width(); ++x) {
            if (!MeetsRegions(regions, ValueAt(plane, {int16_t(x), int16_t(y)})))
                line[x] = premultiplied;
        }
    }
    return tint;
}

void Stroke(TDC& dc, const TSystem& plane, const std::vector<TComplex>& values)
{
    // Needs at least one value, because the last point is read back below.
    std::vector<QPoint> points;
    for (const TComplex& s : values) {
        const TPoint p = NearestPixel(plane, s);
        points.emplace_back(p.x, p.y);
    }
    // A polyline leaves out its last point: one more closes what it draws.
    points.push_back(points.back());
    dc.Polyline(points.data(), int(points.size()));
}

std::vector<TComplex> Arc(TComplex centre, double radius, double from, double to)
{
    // Both ends are included, giving 91 values; over a full circle they lie 4 degrees apart and
    // the last meets the first.
    constexpr int kSteps = 90;
    std::vector<TComplex> values;
    for (int k = 0; k <= kSteps; ++k)
        values.push_back(centre + std::polar(radius, from + (to - from) * k / kSteps));
    return values;
}

void PaintGrid(TDC& dc, const TSystem& plane)
{
    // Distance from the origin to the plane's upper right corner: limits of 3 and 4 give 5.
    const double reach = std::hypot(plane.SigmaMax, plane.OmegaMax);
    for (const double zeta : GridDampings()) {
        const TComplex edge = WedgeEdge(zeta) * reach;
        // One stroke draws both rays of a damping, from the conjugate through the origin to the
        // edge.
        Stroke(dc, plane, {std::conj(edge), 0.0, edge});
    }
    // From the positive imaginary axis through the negative real axis to the negative imaginary
    // one: the left half only.
    for (const double omega : GridFrequencies(reach, kGridArcs))
        Stroke(dc, plane, Arc(0, omega, kPi / 2, 3 * kPi / 2));
}

}  // namespace

void PaintSplaneRegions(TDC& dc, const TZentrixState& state)
{
    const TDesignRegions& regions = state.Regions;
    if (!regions.IsSet())
        return;
    const TSystem& plane = state.System[0];
    if (regions.Constrains()) {
        const QImage& tint = Tint(regions, plane);
        dc.Over(0, 0, tint, tint.rect());
    }
    const TPen previous = dc.SelectPen(TPen{TPen::Solid, 1, kRegionGridColour});
    if (regions.grid)
        PaintGrid(dc, plane);
    dc.SelectPen(TPen{TPen::Solid, 1, kViolationRingColour});
    if (regions.Constrains()) {
        for (const TComplex& s : JudgedPoles(state, state.Exact[0])) {
            // Poles off the plane get no ring. The radius is converted from pixels to s-plane
            // units, which keeps the ring's size the same at any scale.
            if (InPlane(plane, s) && !MeetsRegions(regions, s))
                Stroke(dc, plane, Arc(s, kViolationRingRadius * plane.SigmaPerPixel, 0, 2 * kPi));
        }
    }
    dc.SelectPen(previous);
}
