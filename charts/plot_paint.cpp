#include "charts/plot_paint.h"

#include "charts/impulses.h"
#include "charts/plot_marks.h"
#include "panes/paint.h"
#include "resources/palette.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kCurveWidth = 1.5;
const QColor kHairlineColour(0, 0, 192);

// Far enough beyond the plot that a clamped segment crosses its edge within a tenth of a pixel of
// where the true one does, near enough that the rasteriser never meets huge coordinates.
constexpr double kReachBeyond = 10;

bool operator==(const TAxisMarks& a, const TAxisMarks& b)
{
    return a.title == b.title &&
           std::equal(a.marks.begin(), a.marks.end(), b.marks.begin(), b.marks.end(),
                      [](const TAxisMarks::TMark& m, const TAxisMarks::TMark& n) {
                          return m.at == n.at && m.text == n.text;
                      });
}

// The curve as polylines, broken where a value is not finite (a pole on the jω axis).
void PaintCurve(QPainter& painter, const TPlotMap& map, const TPlotCurve& curve,
                const QColor& colour)
{
    painter.setPen(QPen(colour, kCurveWidth));
    const double reach = kReachBeyond * map.plot.height();
    const double top = map.plot.top() - reach, bottom = map.plot.bottom() + reach;
    QPolygonF run;
    run.reserve(int(curve.at.size()));
    const auto flush = [&] {
        if (run.size() > 1)
            painter.drawPolyline(run);
        run.clear();
    };
    for (size_t i = 0; i < curve.at.size(); ++i) {
        const double y = map.Y(curve.value[i]);
        if (!std::isfinite(y)) {
            flush();
            continue;
        }
        run.append(QPointF(map.X(curve.at[i]), std::clamp(y, top, bottom)));
    }
    flush();
}

QImage NewImage(const QSizeF& size, double ratio, QImage::Format format)
{
    QImage image((size * ratio).toSize(), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace

const QImage& TPlotLayers::Ground(const QSizeF& size, double ratio, const TAxisMarks& across,
                                  const TAxisMarks& up)
{
    if (groundKey_ && groundKey_->size == size && groundKey_->ratio == ratio &&
        groundKey_->across == across && groundKey_->up == up)
        return ground_;
    groundKey_ = TGroundKey{size, ratio, across, up};
    ground_ = NewImage(size, ratio, QImage::Format_RGB32);
    QPainter painter(&ground_);
    PaintChartAxes(painter, size, PlotArea(size), across, up);
    return ground_;
}

bool TPlotLayers::TSlotsKey::operator==(const TSlotsKey& other) const
{
    return size == other.size && ratio == other.ratio && across[0] == other.across[0] &&
           across[1] == other.across[1] && up[0] == other.up[0] && up[1] == other.up[1] &&
           generations == other.generations;
}

const TPlotLayers::TSlotLayer& TPlotLayers::Slots(const TPlotScene& scene, double ratio,
                                                  const std::array<const TPlotCurve*, 5>& shown)
{
    TSlotsKey key{
        scene.size, ratio, {scene.across.lo, scene.across.hi}, {scene.up.lo, scene.up.hi}, {}};
    for (int n = 1; n < 5; ++n)
        key.generations[size_t(n - 1)] = shown[size_t(n)] ? curves.Generation(n) : 0;
    if (slotsKey_ && *slotsKey_ == key)
        return slots_;
    slotsKey_ = key;
    slots_.image = NewImage(scene.size, ratio, QImage::Format_ARGB32_Premultiplied);
    slots_.image.fill(Qt::transparent);
    QPainter painter(&slots_.image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const TPlotMap map(scene);
    painter.setClipRect(map.plot);
    for (int n = 1; n < 5; ++n) {
        if (shown[size_t(n)])
            PaintCurve(painter, map, *shown[size_t(n)], kSlotColor[n]);
    }
    painter.end();
    slots_.tiles = PaintedTiles(slots_.image);
    return slots_;
}

void PaintPlotChart(QPainter& painter, const TPlotScene& scene, TPlotLayers* layers)
{
    const double ratio = painter.device()->devicePixelRatioF();
    const TPlotMap map(scene);
    const int columns = DeviceColumns(scene, ratio);
    std::array<TPlotCurve, 5> sampled;
    std::array<const TPlotCurve*, 5> curves{};
    for (int n = 0; n < 5; ++n) {
        const TExactSystem* system = scene.systems[size_t(n)];
        if (!system)
            continue;
        curves[size_t(n)] = layers ? &layers->curves.Of(scene, n, columns)
                                   : &(sampled[size_t(n)] = SampleCurve(scene, *system, columns));
    }
    const TAxisMarks across = AcrossMarks(scene, map), up = UpMarks(scene, map);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (layers)
        painter.drawImage(QPointF(0, 0), layers->Ground(scene.size, ratio, across, up));
    else
        PaintChartAxes(painter, scene.size, map.plot, across, up);
    painter.setClipRect(map.plot);
    if (layers) {
        const TPlotLayers::TSlotLayer& layer = layers->Slots(scene, ratio, curves);
        for (const QRect& tile : layer.tiles)
            painter.drawImage(QPointF(tile.topLeft()) / ratio, layer.image, tile);
    } else {
        for (int n = 1; n < 5; ++n) {
            if (curves[size_t(n)])
                PaintCurve(painter, map, *curves[size_t(n)], kSlotColor[n]);
        }
    }
    if (curves[0])
        PaintCurve(painter, map, *curves[0], kSlotColor[0]);
    painter.setClipping(false);
    if (scene.kind == TPlotKind::Time)
        PaintImpulses(painter, map, curves);
    if (scene.hairline) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(kHairlineColour, 0));
        painter.drawLine(QPointF(*scene.hairline, map.plot.top()),
                         QPointF(*scene.hairline, map.plot.bottom()));
    }
    painter.restore();
}
