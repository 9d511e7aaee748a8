#include "panes/phase_plot.h"

#include "model/phase.h"
#include "resources/palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const double kLowDecade = std::log10(kLowestFrequency);  // -1, exactly
constexpr int kLeftMargin = 60, kRightMargin = 16, kDelayMargin = 60, kTopMargin = 26,
              kBottomMargin = 40;

// A linear axis with round steps over at least [low, high].
struct TValueAxis {
    double low, high, step;

    double YOf(const QRect& plot, double v) const
    {
        return plot.bottom() - (v - low) / (high - low) * plot.height();
    }
};

TValueAxis PhaseAxis(double low, double high)
{
    const double span = high - low;
    const double step = span <= 360 ? 45 : span <= 720 ? 90 : 180;
    TValueAxis axis{std::floor(low / step) * step, std::ceil(high / step) * step, step};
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
    high = std::max(high, low + 1e-3);
    const double rough = (high - low) / 5;
    const double power = std::pow(10, std::floor(std::log10(rough)));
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

struct TShownSystem {
    const TSystem* system;
    QColor colour;
    TPhaseResponse phase;
};

void PaintCurve(QPainter& painter, const TPhasePlotAxis& axis, const TValueAxis& values,
                const TSystem& system, const double* samples, const bool* breaks)
{
    QPainterPath path;
    for (int i = 0; i < kSamples; ++i) {
        const QPointF point(axis.XOf(system.FreqVector[i]), values.YOf(axis.plot, samples[i]));
        if (i == 0 || breaks[i])
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    painter.drawPath(path);
}

void PaintFrequencyGrid(QPainter& painter, const TPhasePlotAxis& axis)
{
    const QRect& plot = axis.plot;
    for (int decade = 0; decade < kFrequencyDecades; ++decade) {
        for (int m = 1; m <= 9; ++m) {
            const double omega = std::pow(10, kLowDecade + decade) * m;
            const double x = axis.XOf(omega);
            const int grey = m == 1 ? 160 : 215;  // decades darker than the steps between
            painter.setPen(QPen(QColor(grey, grey, grey), 1));
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            if (m == 1) {
                painter.setPen(Qt::black);
                painter.drawText(QRectF(x - 30, plot.bottom() + 4, 60, 16), Qt::AlignCenter,
                                 Number(omega));
            }
        }
    }
    painter.setPen(Qt::black);
    painter.drawText(QRectF(axis.XOf(kHighestFrequency) - 30, plot.bottom() + 4, 60, 16),
                     Qt::AlignCenter, QStringLiteral("100"));
    painter.drawText(QRectF(plot.left(), plot.bottom() + 20, plot.width(), 16), Qt::AlignCenter,
                     QStringLiteral("ω (rad/s)"));
}

void PaintValueGrid(QPainter& painter, const QRect& plot, const TValueAxis& values, bool right,
                    const QString& unit, bool lines)
{
    for (double v = values.low; v <= values.high + values.step / 2; v += values.step) {
        const double y = values.YOf(plot, v);
        if (lines) {
            painter.setPen(QPen(QColor(215, 215, 215), 1));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        painter.setPen(Qt::black);
        const QRectF label = right ? QRectF(plot.right() + 4, y - 8, kDelayMargin - 6, 16)
                                   : QRectF(0, y - 8, kLeftMargin - 6, 16);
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
    for (auto n = slotNumbers.rbegin(); n != slotNumbers.rend(); ++n) {
        const QString text = NotLoadedText(*n);
        const double width = metrics.horizontalAdvance(text);
        painter.setPen(kSlotColor[*n]);
        painter.drawText(QRectF(right - width, area.top() + 4, width, 18),
                         Qt::AlignRight | Qt::AlignVCenter, text);
        right -= width + gap;
    }
}

}  // namespace

TPhasePlotAxis::TPhasePlotAxis(const QRect& area, bool groupDelay)
    : plot(area.adjusted(kLeftMargin, kTopMargin, -(groupDelay ? kDelayMargin : kRightMargin),
                         -kBottomMargin))
{
}

double TPhasePlotAxis::XOf(double omega) const
{
    return plot.left() + (std::log10(omega) - kLowDecade) / kFrequencyDecades * plot.width();
}

double TPhasePlotAxis::OmegaAt(double x) const
{
    return std::pow(10, kLowDecade + (x - plot.left()) / plot.width() * kFrequencyDecades);
}

void PaintPhasePlot(QPainter& painter, const QRect& area, const TZentrixState& state,
                    const TPhasePlotView& view, TPhaseCache* phases)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(area, Qt::white);
    const TPhasePlotAxis axis(area, view.groupDelay);

    std::vector<TShownSystem> shown;
    std::vector<int> notLoaded;
    double low = 0, high = 0, delayLow = 0, delayHigh = 0;
    for (int n = 0; n < 5; ++n) {
        if (!state.Shown(n))
            continue;
        if (!state.HoldsSystem(n)) {
            notLoaded.push_back(n);
            continue;
        }
        const TSystem& system = state.System[n];
        shown.push_back({&system, n == 0 ? QColor(Qt::black) : kSlotColor[n],
                         phases ? phases->Of(n, system) : CalcPhase(system)});
        const TPhaseResponse& phase = shown.back().phase;
        const auto [pMin, pMax] = std::minmax_element(phase.PhaseDeg, phase.PhaseDeg + kSamples);
        const auto [dMin, dMax] =
            std::minmax_element(phase.GroupDelay, phase.GroupDelay + kSamples);
        low = std::min(low, *pMin);
        high = std::max(high, *pMax);
        delayLow = std::min(delayLow, *dMin);
        delayHigh = std::max(delayHigh, *dMax);
    }
    const TValueAxis phaseAxis = PhaseAxis(low, high);
    const TValueAxis delayAxis = DelayAxis(delayLow, delayHigh);

    PaintFrequencyGrid(painter, axis);
    PaintValueGrid(painter, axis.plot, phaseAxis, false, QStringLiteral("°"), true);
    if (view.groupDelay)
        PaintValueGrid(painter, axis.plot, delayAxis, true, QStringLiteral(" s"), false);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(axis.plot);

    painter.setClipRect(axis.plot);
    for (const TShownSystem& s : shown) {
        painter.setPen(QPen(s.colour, 1.5));
        PaintCurve(painter, axis, phaseAxis, *s.system, s.phase.PhaseDeg, s.phase.BreakBefore);
        if (view.groupDelay) {
            painter.setPen(QPen(s.colour, 1, Qt::DashLine));
            PaintCurve(painter, axis, delayAxis, *s.system, s.phase.GroupDelay,
                       s.phase.BreakBefore);
        }
    }
    painter.setClipping(false);
    PaintNotLoaded(painter, area, notLoaded);

    if (view.hoverOmega) {
        const double omega = *view.hoverOmega;
        const double x = axis.XOf(omega);
        painter.setPen(QPen(QColor(128, 128, 128), 1));
        painter.drawLine(QPointF(x, axis.plot.top()), QPointF(x, axis.plot.bottom()));
        const TPhasePoint point = PhaseAt(state.System[0], omega, shown.front().phase.Offset);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(area.left() + kLeftMargin, area.top() + 4, area.width(), 18),
            Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("ω %1 rad/s   phase %2°   group delay %3 s")
                .arg(QString::number(omega, 'f', 3), QString::number(point.phaseDeg, 'f', 2),
                     QString::number(point.groupDelay, 'f', 4)));
    }
    painter.restore();
}
