/*
 * Draws phase, and on request group delay, over a logarithmic frequency axis for the slots shown.
 * Both ways of painting first gather a TPlotScene, which fixes the systems and axes, then paint
 * the ground, the curves clipped to the plot, and last the notes, margins and hover.
 * PaintPhasePlot draws all of it anew. TPhasePlotLayers::Paint keeps the ground and the phase
 * curves of slots in images and repaints them only when what they depend on changes; since the
 * curves lie on the ground's axes, a new ground discards them too.
 */
#include "panes/phase_plot.h"

#include "model/exact_record.h"
#include "model/phase.h"
#include "model/units.h"
#include "panes/margin_marks.h"
#include "panes/paint.h"
#include "resources/palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The bottom margin holds the frequency numbers, 4 to 20 pixels below the plot, and the axis
// title, 20 to 36 below it.
constexpr int kLeftMargin = 60, kRightMargin = 16, kDelayMargin = 60, kTopMargin = 26,
              kBottomMargin = 40;

// A linear axis with round steps over at least [low, high].
struct TValueAxis {
    double low, high, step;

    double YOf(const QRect& plot, double v) const
    {
        // Screen y grows downwards, so values are measured up from the bottom. high must exceed
        // low or this divides by zero; PhaseAxis and DelayAxis both see to that.
        return plot.bottom() - (v - low) / (high - low) * plot.height();
    }
};

TValueAxis PhaseAxis(double low, double high)
{
    const double span = high - low;
    // Phases from -200 to 0 span 200, so the step is 45 and the axis runs from -225 to 0. Wider
    // spans take coarser steps, which keeps the labels few.
    const double step = span <= 360 ? 45 : span <= 720 ? 90 : 180;
    TValueAxis axis{std::floor(low / step) * step, std::ceil(high / step) * step, step};
    // Scene always includes 0 in the range, so the axis is empty only where all phases are 0; it
    // then becomes -45 to 45.
    if (axis.high - axis.low < step) {
        axis.low -= step;
        axis.high += step;
    }
    return axis;
}

// 1, 2 or 5 times a power of ten, about five steps from 0 (or the lowest value) to the highest.
TValueAxis DelayAxis(double low, double high)
{
    low = std::min(low, 0.0);
    // A system without delay has low and high both 0, and log10 of a zero span would be minus
    // infinity.
    high = std::max(high, low + 1e-3);
    const double rough = (high - low) / 5;
    const double power = std::pow(10, std::floor(std::log10(rough)));
    // For delays from 0 to 0.7, rough is 0.14 and power 0.1, so the step is 0.2 and the axis ends
    // at 0.8.
    const double step = rough <= power       ? power
                        : rough <= 2 * power ? 2 * power
                        : rough <= 5 * power ? 5 * power
                                             : 10 * power;
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

QString Number(double v)
{
    return QString::number(v, 'g', 4);
}

// One slot ready to draw. The source stays beside its response because the hover readout evaluates
// it at a single frequency and the layers compare it to see whether their picture still holds.
struct TShownSystem {
    int n;
    TSource source;
    QColor colour;
    TPhaseResponse phase;
};

void PaintCurve(QPainter& painter, const TPhasePlotAxis& axis, const TValueAxis& values,
                const TPhaseResponse& phase, const double* samples)
{
    QPainterPath path;
    // samples runs parallel to phase.Omega and must hold kSamples values: the response's PhaseDeg
    // or its GroupDelay.
    for (int i = 0; i < kSamples; ++i) {
        const QPointF point(axis.XOf(phase.Omega[i]), values.YOf(axis.plot, samples[i]));
        // A break starts a new stretch, so that no line is drawn across a jump in the curve.
        if (i == 0 || phase.BreakBefore[i])
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    painter.drawPath(path);
}

// Each 1..9 times a power of ten from the band's low end on, short of its high end (the frame
// lies there), in ascending order.
template <typename Visit>
void ForEachGridFrequency(const TPhasePlotAxis& axis, Visit visit)
{
    // The whole decades around the band are tried and the test below drops what lies outside: from
    // 0.3 on, the loop starts at 0.1 but first visits 0.3.
    const int first = int(std::floor(std::log10(axis.omegaMin)));
    const int last = int(std::ceil(std::log10(axis.omegaMax)));
    // Both limits are lowered by a hair. Rounding in pow then cannot lose the low end, nor let the
    // high end in: a band from 0.01 to 100 visits 0.01 and 90 but not 100.
    const double from = axis.omegaMin * (1 - 1e-12), to = axis.omegaMax * (1 - 1e-12);
    for (int decade = first; decade <= last; ++decade) {
        for (int m = 1; m <= 9; ++m) {
            const double omega = std::pow(10, decade) * m;
            if (omega >= from && omega < to)
                visit(omega, m);
        }
    }
}

constexpr double kNumberWidth = 60;  // the box each number is centred in

// The grid lies on the decades of rad/s in either unit; in Hz its numbers say where they fall.
void PaintFrequencyGrid(QPainter& painter, const QRect& area, const TPhasePlotAxis& axis,
                        bool hertz)
{
    const QRect& plot = axis.plot;
    ForEachGridFrequency(axis, [&](double omega, int m) {
        const double x = axis.XOf(omega);
        const int grey = m == 1 ? 160 : 215;  // decades darker than the steps between
        painter.setPen(QPen(QColor(grey, grey, grey), 1));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    });
    painter.setPen(Qt::black);
    // area.right() is the last pixel inside the area, so the edge that bounds the numbers is one
    // beyond it.
    for (const TFrequencyNumber& number :
         FrequencyNumbers(axis, hertz, QFontMetricsF(painter.font()), area.right() + 1))
        painter.drawText(QRectF(number.x - kNumberWidth / 2, plot.bottom() + 4, kNumberWidth, 16),
                         Qt::AlignCenter, number.text);
    painter.drawText(QRectF(plot.left(), plot.bottom() + 20, plot.width(), 16), Qt::AlignCenter,
                     hertz ? QStringLiteral("f (Hz)") : QStringLiteral("ω (rad/s)"));
}

void PaintValueGrid(QPainter& painter, const QRect& plot, const TValueAxis& values, bool right,
                    const QString& unit, bool lines)
{
    // Repeated adding of the step drifts a little, so the loop allows half a step more; otherwise
    // the top label could be lost.
    for (double v = values.low; v <= values.high + values.step / 2; v += values.step) {
        const double y = values.YOf(plot, v);
        if (lines) {
            painter.setPen(QPen(QColor(215, 215, 215), 1));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        painter.setPen(Qt::black);
        const QRectF label = right ? QRectF(plot.right() + 4, y - 8, kDelayMargin - 6, 16)
                                   : QRectF(0, y - 8, kLeftMargin - 6, 16);
        // The same drift can leave a tiny remainder where 0 is meant, which would be printed in
        // exponent form. The limit lies far below the steps of either axis, so no real value is
        // hidden.
        painter.drawText(label, (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                         Number(std::abs(v) < 1e-12 ? 0.0 : v) + unit);
    }
}

// In the top margin, from the right: each shown slot that holds no system, in its colour.
void PaintNotLoaded(QPainter& painter, const QRect& area, const std::vector<int>& slotNumbers)
{
    const QFontMetricsF metrics(painter.font());
    const double gap = metrics.horizontalAdvance(QStringLiteral("   "));
    double right = area.right() - kRightMargin;
    // Placed from the right in reverse order, so that the notes read in rising slot order from
    // left to right.
    for (auto n = slotNumbers.rbegin(); n != slotNumbers.rend(); ++n) {
        const QString text = NotLoadedText(*n);
        const double width = metrics.horizontalAdvance(text);
        painter.setPen(kSlotColor[*n]);
        painter.drawText(QRectF(right - width, area.top() + 4, width, 18),
                         Qt::AlignRight | Qt::AlignVCenter, text);
        right -= width + gap;
    }
}

// What one paint shows: the systems in the order they are drawn and the axes their values need.
struct TPlotScene {
    TPhasePlotAxis axis;
    std::vector<TShownSystem> shown;
    std::vector<int> notLoaded;
    TValueAxis phaseAxis, delayAxis;
    bool hertz;
};

// Gathers what both painters need in one pass over the slots. With phases the responses come
// through that cache; with null each is computed here.
TPlotScene Scene(const QRect& area, const TZentrixState& state, const TPhasePlotView& view,
                 TPhaseCache* phases)
{
    TPlotScene scene{PhasePlotAxis(area, state, view), {}, {}, {}, {}, state.Ranges.hertz};
    // Starting from 0 keeps 0 on both axes, and gives them a valid range even when no slot shown
    // holds a system.
    double low = 0, high = 0, delayLow = 0, delayHigh = 0;
    for (int n = 0; n < 5; ++n) {
        if (!state.Shown(n))
            continue;
        if (!state.HoldsSystem(n)) {
            scene.notLoaded.push_back(n);
            continue;
        }
        const TSource source = PhaseSourceOf(state, n);
        scene.shown.push_back({n, source, n == 0 ? QColor(Qt::black) : kSlotColor[n],
                               phases ? phases->Of(n, source) : PhaseOfSource(source)});
        // The reference points into the vector and is good only until the next push_back, so it is
        // used within this turn of the loop alone.
        const TPhaseResponse& phase = scene.shown.back().phase;
        const auto [pMin, pMax] = std::minmax_element(phase.PhaseDeg, phase.PhaseDeg + kSamples);
        const auto [dMin, dMax] =
            std::minmax_element(phase.GroupDelay, phase.GroupDelay + kSamples);
        low = std::min(low, *pMin);
        high = std::max(high, *pMax);
        delayLow = std::min(delayLow, *dMin);
        delayHigh = std::max(delayHigh, *dMax);
    }
    scene.phaseAxis = PhaseAxis(low, high);
    scene.delayAxis = DelayAxis(delayLow, delayHigh);
    return scene;
}

// The white ground, the grids with their numbers and the plot's frame: all under the curves.
void PaintGround(QPainter& painter, const QRect& area, const TPlotScene& scene,
                 const TPhasePlotView& view)
{
    painter.fillRect(area, Qt::white);
    PaintFrequencyGrid(painter, area, scene.axis, scene.hertz);
    PaintValueGrid(painter, scene.axis.plot, scene.phaseAxis, false, QStringLiteral("°"), true);
    // The delay axis gets numbers but no lines: its steps need not meet those of the phase axis,
    // whose lines are already there.
    if (view.groupDelay)
        PaintValueGrid(painter, scene.axis.plot, scene.delayAxis, true, QStringLiteral(" s"),
                       false);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(scene.axis.plot);
}

// The curves of one system; the painter clips to the plot.
void PaintSystem(QPainter& painter, const TPlotScene& scene, const TShownSystem& s, bool groupDelay)
{
    painter.setPen(QPen(s.colour, 1.5));
    PaintCurve(painter, scene.axis, scene.phaseAxis, s.phase, s.phase.PhaseDeg);
    if (groupDelay) {
        painter.setPen(QPen(s.colour, 1, Qt::DashLine));
        PaintCurve(painter, scene.axis, scene.delayAxis, s.phase, s.phase.GroupDelay);
    }
}

// What lies over the curves: the notes of slots that hold no system, and the hover.
void PaintOverCurves(QPainter& painter, const QRect& area, const TPlotScene& scene,
                     const TZentrixState& state, const TPhasePlotView& view)
{
    PaintNotLoaded(painter, area, scene.notLoaded);
    // The margins belong to the open loop in slot 0, whichever other slots are shown.
    if (state.Loop.closedLoop)
        PaintMarginMarks(
            painter, scene.axis.plot, [&](double omega) { return scene.axis.XOf(omega); },
            state.Exact[0], scene.hertz);
    if (!view.hoverOmega)
        return;
    const double omega = *view.hoverOmega;
    const double x = scene.axis.XOf(omega);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawLine(QPointF(x, scene.axis.plot.top()), QPointF(x, scene.axis.plot.bottom()));
    // Scene adds slots in rising order, so this is the lowest-numbered system shown. A hover needs
    // at least one, since front() of an empty list is undefined.
    const TShownSystem& current = scene.shown.front();
    const TPhasePoint point = PhaseOfSourceAt(current.source, current.phase, omega);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left() + kLeftMargin, area.top() + 4, area.width(), 18),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(FrequencyReadout(omega, state.Ranges.hertz)) +
                         QStringLiteral("   phase %1°   group delay %2 s")
                             .arg(QString::number(point.phaseDeg, 'f', 2),
                                  QString::number(point.groupDelay, 'f', 4)));
}

// Whether every pixel of an image covers what lies under it.
bool Opaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    // Pixels of another depth cannot be read as QRgb below. Answering false costs only a blend
    // where a copy might have done.
    if (image.depth() != 32)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(),
                         [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

QImage Layer(const QRect& area, qreal ratio, QImage::Format format)
{
    // The image is sized in device pixels: an area of 400 by 300 at ratio 1.5 gives 600 by 450.
    // With the ratio set on it, a painter still draws in the area's own units.
    QImage layer((QSizeF(area.size()) * ratio).toSize(), format);
    layer.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels until it is filled.
    layer.fill(Qt::transparent);
    return layer;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order listed here.
// omegaMin and omegaMax must therefore be declared ahead of lowDecade_, and lowDecade_ ahead of
// decades_.
TPhasePlotAxis::TPhasePlotAxis(const QRect& area, bool groupDelay,
                               const std::optional<TFrequencyBand>& band)
    : plot(area.adjusted(kLeftMargin, kTopMargin, -(groupDelay ? kDelayMargin : kRightMargin),
                         -kBottomMargin)),
      omegaMin(band ? band->omegaMin : kLowestFrequency),
      omegaMax(band ? band->omegaMax : kHighestFrequency), inForce(band.has_value()),
      lowDecade_(std::log10(omegaMin)), decades_(std::log10(omegaMax) - lowDecade_)
{
}

// On a band from 1 to 100, omega 10 lies one decade of two along, in the middle of the plot. omega
// must be positive.
double TPhasePlotAxis::XOf(double omega) const
{
    return plot.left() + (std::log10(omega) - lowDecade_) / decades_ * plot.width();
}

// The inverse of XOf, without a clamp: an x outside the plot gives a frequency outside the band.
double TPhasePlotAxis::OmegaAt(double x) const
{
    return std::pow(10, lowDecade_ + (x - plot.left()) / plot.width() * decades_);
}

TPhasePlotAxis PhasePlotAxis(const QRect& area, const TZentrixState& state,
                             const TPhasePlotView& view)
{
    return TPhasePlotAxis(area, view.groupDelay, BandOf(state, 0));
}

// Picks the numbers under the frequency axis. The two ends are always kept, and the decades
// between them are thinned until neighbours no longer touch. Positions come from rad/s in either
// unit; only the text changes with hertz.
std::vector<TFrequencyNumber> FrequencyNumbers(const TPhasePlotAxis& axis, bool hertz,
                                               const QFontMetricsF& metrics, double right)
{
    struct TPlaced {
        TFrequencyNumber number;
        double half;  // of its text's width
        int power;    // of ten, for a decade
    };
    auto placed = [&](double omega) {
        const QString text = Number(ShownFrequency(omega, hertz));
        // The half width is capped at half the box the number is later drawn in.
        return TPlaced{{axis.XOf(omega), text},
                       std::min(metrics.horizontalAdvance(text), kNumberWidth) / 2,
                       int(std::lround(std::log10(omega)))};
    };
    const double gap = metrics.horizontalAdvance(QLatin1Char(' '));
    auto touch = [&](const TPlaced& a, const TPlaced& b) {
        // With halves of 12 and 15 and a gap of 4, two centres less than 31 apart touch.
        return std::abs(a.number.x - b.number.x) < a.half + b.half + gap;
    };
    TPlaced ends[] = {placed(axis.omegaMin), placed(axis.omegaMax)};
    // The classic axis' numbers stay where they always were, its end in Hz a pixel past the edge.
    if (axis.inForce)
        ends[1].number.x = std::min(ends[1].number.x, right - ends[1].half);
    std::vector<TPlaced> decades;
    ForEachGridFrequency(axis, [&](double omega, int m) {
        if (m == 1)
            decades.push_back(placed(omega));
    });
    // Every decade, else every second, third... on the powers of ten that stride divides, so
    // that the numbers keep even steps; one beside an end gives way to it.
    for (int every = 1;; ++every) {
        // Each stride starts over from the ends alone, dropping what a failed try had gathered.
        std::vector<TFrequencyNumber> numbers{ends[0].number, ends[1].number};
        const TPlaced* previous = nullptr;
        bool room = true;
        for (const TPlaced& decade : decades) {
            // The remainder of a negative power is negative in C++, so the stride is added and the
            // remainder taken again: with every = 2, power -4 gives 0 and stays, while -3 gives 1
            // and is skipped.
            if ((decade.power % every + every) % every != 0 || touch(ends[0], decade) ||
                touch(ends[1], decade))
                continue;
            // Only decades touching each other call for a wider stride. The search must end: once
            // the stride exceeds the largest power in size, power 0 alone can remain, and it has
            // no neighbour.
            if (previous && touch(*previous, decade)) {
                room = false;
                break;
            }
            numbers.push_back(decade.number);
            previous = &decade;
        }
        if (room) {
            // The ends were put in first, so the list is out of order until now.
            std::sort(
                numbers.begin(), numbers.end(),
                [](const TFrequencyNumber& a, const TFrequencyNumber& b) { return a.x < b.x; });
            return numbers;
        }
    }
}

void PaintPhasePlot(QPainter& painter, const QRect& area, const TZentrixState& state,
                    const TPhasePlotView& view)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const TPlotScene scene = Scene(area, state, view, nullptr);
    PaintGround(painter, area, scene, view);
    painter.setClipRect(scene.axis.plot);
    for (const TShownSystem& s : scene.shown)
        PaintSystem(painter, scene, s, view.groupDelay);
    // The notes and the readout lie in the top margin, outside the plot, and would be cut off by
    // the clip.
    painter.setClipping(false);
    PaintOverCurves(painter, area, scene, state, view);
    painter.restore();
}

// Whatever PaintGround draws from must be compared here, or a stale ground would stay on screen
// after it changes.
bool TPhasePlotLayers::TGroundKey::operator==(const TGroundKey& other) const
{
    return area == other.area && ratio == other.ratio && format == other.format &&
           groupDelay == other.groupDelay && hertz == other.hertz && omegaMin == other.omegaMin &&
           omegaMax == other.omegaMax && inForce == other.inForce && axes == other.axes;
}

void TPhasePlotLayers::Paint(QPainter& painter, const QRect& area, const TZentrixState& state,
                             const TPhasePlotView& view)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const TPlotScene scene = Scene(area, state, view, &phases_);
    // Without group delay its axis enters the key as zeros, so that a change in the delays alone
    // does not repaint a ground that does not show them.
    const TGroundKey key{
        area,
        painter.device()->devicePixelRatioF(),
        SurfaceFormat(painter),
        view.groupDelay,
        scene.hertz,
        scene.axis.omegaMin,
        scene.axis.omegaMax,
        scene.axis.inForce,
        {scene.phaseAxis.low, scene.phaseAxis.high, scene.phaseAxis.step,
         view.groupDelay ? scene.delayAxis.low : 0, view.groupDelay ? scene.delayAxis.high : 0,
         view.groupDelay ? scene.delayAxis.step : 0}};
    if (!groundKey_ || !(*groundKey_ == key)) {
        groundKey_ = key;
        ground_ = Layer(area, key.ratio, key.format);
        QPainter groundPainter(&ground_);
        groundPainter.setRenderHint(QPainter::Antialiasing, true);
        // The drawing uses the pane's coordinates, so the area's corner is moved to the image's
        // origin.
        groundPainter.translate(-area.topLeft());
        PaintGround(groundPainter, area, scene, view);
        // Painting is finished before the pixels are read to see whether they are opaque.
        groundPainter.end();
        groundOpaque_ = Opaque(ground_);
        // The slots' curves were placed by the old axes and size; clearing their sources makes
        // each one repaint when next shown.
        for (TSlotLayer& layer : slots_)
            layer.source.reset();
    }
    // An opaque ground replaces what lies under it: copied, not blended, to the same pixels.
    if (groundOpaque_)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), ground_);
    // Left in Source mode, the transparent pixels of the slot layers would wipe out the ground
    // beneath them.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(scene.axis.plot);
    for (const TShownSystem& s : scene.shown) {
        // Slot 0 is drawn directly at each call, and so are the others while group delay is shown:
        // the layers hold phase curves only.
        if (s.n == 0 || view.groupDelay) {
            PaintSystem(painter, scene, s, view.groupDelay);
            continue;
        }
        TSlotLayer& layer = slots_[s.n];
        // A changed source repaints this slot's layer and leaves the others alone. The axes need
        // no test here, because a change in them has already cleared the source.
        if (!layer.source || !SameSource(*layer.source, s.source)) {
            layer.source = s.source;
            // PaintedTiles reads 32-bit pixels and takes 0 for empty, so the format is fixed here
            // rather than taken from the surface.
            layer.image = Layer(area, key.ratio, QImage::Format_ARGB32_Premultiplied);
            QPainter layerPainter(&layer.image);
            layerPainter.setRenderHint(QPainter::Antialiasing, true);
            layerPainter.translate(-area.topLeft());
            layerPainter.setClipRect(scene.axis.plot);
            PaintSystem(layerPainter, scene, s, false);
            layerPainter.end();
            layer.tiles = PaintedTiles(layer.image);
        }
        // Tiles are in the layer's device pixels but the target is in the painter's units: at
        // ratio 2 a tile at (64, 32) goes 32 right and 16 down from the area's corner.
        for (const QRect& tile : layer.tiles)
            painter.drawImage(QPointF(area.topLeft()) + QPointF(tile.topLeft()) / key.ratio,
                              layer.image, tile);
    }
    painter.setClipping(false);
    PaintOverCurves(painter, area, scene, state, view);
    painter.restore();
}
