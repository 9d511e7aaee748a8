#include "charts/plot_paint.h"

#include "charts/impulses.h"
#include "charts/plot_loop.h"
#include "charts/plot_marks.h"
#include "panes/paint.h"
#include "resources/palette.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {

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

void PaintSlots(QPainter& painter, const TPlotMap& map,
                const std::array<const TPlotCurve*, 5>& curves)
{
    for (int n = 1; n < 5; ++n) {
        if (curves[size_t(n)])
            PaintPlotCurve(painter, map, *curves[size_t(n)], kSlotColor[n]);
    }
}

}  // namespace

// The curve as polylines, broken where a value is not finite (a pole on the jω axis). Lines
// wider than a device pixel go through Qt's general stroker, milliseconds for a curve of a
// thousand points, while its cosmetic one-pixel lines are fast: a curve a logical pixel wide is
// drawn as one-pixel lines a device pixel apart, across and down.
void PaintPlotCurve(QPainter& painter, const TPlotMap& map, const TPlotCurve& curve,
                    const QColor& colour)
{
    QPen pen(colour, 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    const double ratio = painter.device()->devicePixelRatioF();
    const double device = 1 / ratio;
    std::vector<QPointF> offsets{{0, 0}};
    if (ratio >= 1.5)
        offsets.insert(offsets.end(), {{device, 0}, {0, device}});
    const double reach = kReachBeyond * map.plot.height();
    const double top = map.plot.top() - reach, bottom = map.plot.bottom() + reach;
    QPolygonF run;
    run.reserve(int(curve.at.size()));
    const auto flush = [&] {
        for (const QPointF& offset : offsets) {
            if (run.size() > 1)
                painter.drawPolyline(run.translated(offset));
        }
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

const QImage& TPlotLayers::Ground(const TPlotScene& scene, double ratio, QImage::Format format,
                                  const TAxisMarks& across, const TAxisMarks& up,
                                  const std::array<const TPlotCurve*, 5>& shown)
{
    TGroundKey key{scene.size, ratio, format,
                   across,     up,    {scene.across.lo, scene.across.hi, scene.up.lo, scene.up.hi},
                   {}};
    for (int n = 1; n < 5; ++n)
        key.generations[size_t(n - 1)] = shown[size_t(n)] ? curves.Generation(n) : 0;
    if (groundKey_ && groundKey_->size == key.size && groundKey_->ratio == key.ratio &&
        groundKey_->format == key.format && groundKey_->across == key.across &&
        groundKey_->up == key.up && std::equal(key.spans, key.spans + 4, groundKey_->spans) &&
        groundKey_->generations == key.generations)
        return ground_;
    groundKey_ = key;
    // Whole device pixels over the chart, on a fractional scale too: the copy covers it all.
    const QSizeF device = scene.size * ratio;
    ground_ = QImage(int(std::ceil(device.width())), int(std::ceil(device.height())), format);
    ground_.setDevicePixelRatio(ratio);
    ground_.fill(Qt::white);
    QPainter painter(&ground_);
    const TPlotMap map(scene);
    PaintChartAxes(painter, scene.size, map.plot, across, up);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(map.plot);
    PaintSlots(painter, map, shown);
    return ground_;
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
    if (layers) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPointF(0, 0),
                          layers->Ground(scene, ratio, SurfaceFormat(painter), across, up, curves));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setClipRect(map.plot);
    } else {
        PaintChartAxes(painter, scene.size, map.plot, across, up);
        painter.setClipRect(map.plot);
        PaintSlots(painter, map, curves);
    }
    if (curves[0])
        PaintPlotCurve(painter, map, *curves[0], kSlotColor[0]);
    PaintPlotLoop(painter, scene, map, columns);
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
