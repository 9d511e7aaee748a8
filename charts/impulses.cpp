/*
 * Shows the impulses of up to five curves as an arrow at horizontal zero and a row of weights for
 * each curve that has them. PaintImpulses picks what to show and passes each row to
 * PaintImpulseWeights, which can also be called alone for one row. The painter's pen and font are
 * left changed.
 */
#include "charts/impulses.h"

#include "platform/dc.h"
#include "resources/palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <charconv>
#include <cmath>

namespace {

constexpr double kArrowHead = 5, kTipGap = 3, kLabelIndent = 10;

// to_chars writes in the classic locale whatever the user's is.
QString WeightText(double weight)
{
    char text[64];
    const double tenths = std::round(weight * 10) / 10;
    // The tolerance absorbs rounding errors, so 0.1 + 0.2 still prints as 0.3. A weight of 2 gives
    // 2.0, while 0.25 is too far from 0.3 and takes the branch with four significant digits.
    const bool tenthsHold = std::abs(weight - tenths) <= 1e-9 * std::max(1.0, std::abs(weight));
    const auto end =
        tenthsHold ? std::to_chars(text, text + sizeof text, weight, std::chars_format::fixed, 1)
                   : std::to_chars(text, text + sizeof text, weight, std::chars_format::general, 4);
    return QString::fromLatin1(text, int(end.ptr - text));
}

void PaintArrow(QPainter& painter, const TPlotMap& map, double x, const QColor& colour)
{
    // With the zero line out of view, the arrow starts at the nearer edge of the plot instead of
    // outside it.
    const double base = std::clamp(map.Y(0), map.plot.top(), map.plot.bottom());
    const double tip = map.plot.top() + kTipGap;
    painter.setPen(QPen(colour, 1.5));
    painter.drawLine(QPointF(x, base), QPointF(x, tip));
    painter.drawLine(QPointF(x - kArrowHead, tip + kArrowHead), QPointF(x, tip));
    painter.drawLine(QPointF(x + kArrowHead, tip + kArrowHead), QPointF(x, tip));
}

}  // namespace

QString ImpulseWeightsText(const std::vector<double>& impulses)
{
    QString text = QChar(0x00F0) + QStringLiteral("  ");
    for (const double weight : impulses)
        text += WeightText(weight) + QStringLiteral("  ");
    return text;
}

void PaintImpulses(QPainter& painter, const TPlotMap& map,
                   const std::array<const TPlotCurve*, 5>& curves)
{
    const double x = map.X(0);
    const bool arrowShown = x >= map.plot.left() - 0.5 && x <= map.plot.right() + 0.5;
    // All arrows would stand at the same x, so the current system's replaces those of the slots.
    const bool currentHas = curves[0] && !curves[0]->impulses.empty();
    // Counts down so that the lowest number is painted last and lies on top. Null entries and
    // curves without impulses are skipped.
    for (int n = 4; n >= 0; --n) {
        const TPlotCurve* curve = curves[size_t(n)];
        if (!curve || curve->impulses.empty())
            continue;
        if (arrowShown && (n == 0 || !currentHas))
            PaintArrow(painter, map, x, kSlotColor[n]);
        // The weights are written even when the arrow is scrolled out of view. Each curve keeps
        // the row of its own number, so rows do not shift when another has none.
        PaintImpulseWeights(painter, map, n, kSlotColor[n], curve->impulses);
    }
}

void PaintImpulseWeights(QPainter& painter, const TPlotMap& map, int row, const QColor& colour,
                         const std::vector<double>& impulses)
{
    painter.setFont(SystemFont());
    const QFontMetricsF metrics(painter.font());
    painter.setPen(colour);
    // The ascent turns the top of the row into a baseline; row 2 lies two line spacings below row
    // 0.
    painter.drawText(
        QPointF(map.plot.left() + kLabelIndent,
                map.plot.top() + kTipGap + metrics.ascent() + row * metrics.lineSpacing()),
        ImpulseWeightsText(impulses));
}
