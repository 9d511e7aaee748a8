/*
 * Derives a chart's margins from the system font and draws the ground within them. A caller takes
 * the plot rectangle from PlotArea, maps its ticks into it and hands both to PaintChartAxes; the
 * two agree because they measure with the same font. Painting starts with an opaque white fill
 * over the whole chart, so curves have to be drawn afterwards.
 */
#include "charts/axes.h"

#include "platform/dc.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

const QColor kGridColour(220, 220, 220);
const QColor kFrameColour(90, 90, 90);
constexpr double kTickLength = 4;

}  // namespace

QRectF PlotArea(const QSizeF& size)
{
    const QFontMetricsF metrics(SystemFont());
    // One line height is added to the widest expected number because the vertical title is turned
    // on its side.
    const double left =
        std::ceil(metrics.horizontalAdvance(QStringLiteral("-0.0000")) + metrics.height());
    const double bottom = std::ceil(2 * metrics.height() + kTickLength);
    // The number at the top edge is centred on its mark and reaches about half a line above the
    // plot.
    const double top = std::ceil(metrics.height() / 2);
    const double right = std::ceil(metrics.horizontalAdvance(QStringLiteral("000")));
    // Margins are rounded up and the remainder down, which keeps the edges on whole pixels. The
    // minimum of 1 keeps the size positive in a tiny chart, so that scales divided by it stay
    // finite.
    return QRectF(left, top, std::max(1.0, std::floor(size.width() - left - right)),
                  std::max(1.0, std::floor(size.height() - top - bottom)));
}

void PaintChartAxes(QPainter& painter, const QSizeF& size, const QRectF& plot,
                    const TAxisMarks& horizontal, const TAxisMarks& vertical)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    painter.setFont(SystemFont());
    const QFontMetricsF metrics(painter.font());

    painter.setPen(QPen(kGridColour, 1));
    for (const TAxisMarks::TMark& mark : horizontal.marks) {
        if (mark.at >= plot.left() && mark.at <= plot.right())
            painter.drawLine(QPointF(mark.at, plot.top()), QPointF(mark.at, plot.bottom()));
    }
    for (const TAxisMarks::TMark& mark : vertical.marks) {
        if (mark.at >= plot.top() && mark.at <= plot.bottom())
            painter.drawLine(QPointF(plot.left(), mark.at), QPointF(plot.right(), mark.at));
    }

    painter.setPen(QPen(kFrameColour, 1));
    painter.drawRect(plot);
    for (const TAxisMarks::TMark& mark : horizontal.marks) {
        // Half a pixel of tolerance keeps the number of a mark that rounding put just outside: at
        // right + 0.3 the grid line is dropped, but the tick and number remain.
        if (mark.text.isEmpty() || mark.at < plot.left() - 0.5 || mark.at > plot.right() + 0.5)
            continue;
        painter.drawLine(QPointF(mark.at, plot.bottom()),
                         QPointF(mark.at, plot.bottom() + kTickLength));
        const double width = metrics.horizontalAdvance(mark.text);
        painter.drawText(
            QPointF(mark.at - width / 2, plot.bottom() + kTickLength + metrics.ascent()),
            mark.text);
    }
    for (const TAxisMarks::TMark& mark : vertical.marks) {
        if (mark.text.isEmpty() || mark.at < plot.top() - 0.5 || mark.at > plot.bottom() + 0.5)
            continue;
        painter.drawLine(QPointF(plot.left() - kTickLength, mark.at),
                         QPointF(plot.left(), mark.at));
        const double width = metrics.horizontalAdvance(mark.text);
        // Numbers are right-aligned, ending 2 pixels before the tick. The baseline lies about half
        // an ascent below the mark, which centres the digits on it.
        painter.drawText(
            QPointF(plot.left() - kTickLength - 2 - width, mark.at + metrics.ascent() / 2 - 1),
            mark.text);
    }

    painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(horizontal.title) / 2,
                             size.height() - metrics.descent() - 1),
                     horizontal.title);
    // After the quarter turn text runs upwards, so it starts half its width below the centre: with
    // the centre at 200 and a title 80 wide, it runs from 240 up to 160.
    painter.translate(metrics.ascent(),
                      plot.center().y() + metrics.horizontalAdvance(vertical.title) / 2);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), vertical.title);
    // Undoes the turn and shift along with the pen and font, so the caller's coordinates hold
    // again.
    painter.restore();
}
