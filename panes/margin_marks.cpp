/*
 * Marks a loop's margins over a finished frequency plot: first the ticks at both kinds of
 * crossover, then the lines of text, stacked downwards from the top. The caller supplies the
 * mapping to x, so the ticks follow whatever frequency axis it drew.
 */
#include "panes/margin_marks.h"

#include "model/margins_text.h"
#include "platform/dc.h"
#include "resources/palette.h"
#include "state/loop.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr double kMarkHeight = 10;
constexpr double kTextInset = 4;

}  // namespace

void PaintMarginMarks(QPainter& painter, const QRectF& plot,
                      const std::function<double(double)>& xOf, const TExactSystem& open,
                      bool hertz)
{
    const TMargins& margins = MarginsOfLoop(open);
    painter.save();
    painter.setPen(QPen(kLoopColor, 1.5));
    for (const auto* crossings : {&margins.phaseCrossovers, &margins.gainCrossovers}) {
        for (const TMarginCrossing& c : *crossings) {
            const double x = xOf(c.omega);
            // Both edges count as inside; an x that is not a number fails the test and is skipped.
            if (x >= plot.left() && x <= plot.right())
                painter.drawLine(QPointF(x, plot.bottom() - kMarkHeight),
                                 QPointF(x, plot.bottom()));
        }
    }
    painter.setFont(SystemFont());
    const QFontMetricsF metrics(SystemFont());
    double top = plot.top() + kTextInset;
    for (const std::string& line : MarginTexts(margins, hertz)) {
        const QString text = QString::fromStdString(line);
        // The inset is taken off both sides: a plot 108 wide leaves a box of 100, and a text of
        // exactly 100 still aligns right.
        const QRectF box(plot.left() + kTextInset, top, plot.width() - 2 * kTextInset,
                         metrics.height());
        // In a narrow plot the words that name the margin stay, and its end is cut instead.
        const Qt::Alignment across =
            metrics.horizontalAdvance(text) > box.width() ? Qt::AlignLeft : Qt::AlignRight;
        painter.drawText(box, across | Qt::AlignVCenter, text);
        top += metrics.height();
    }
    painter.restore();
}
