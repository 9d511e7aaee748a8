#pragma once

#include "model/axis_ticks.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

// What the resizable charts share: the plot area inside a chart, and its ground of grid lines,
// frame, numbers and axis titles, drawn antialiased at any size.

// What one axis shows: its grid lines at screen coordinates, the numbers of the labelled ones,
// and its title with the unit.
struct TAxisMarks {
    struct TMark {
        double at;     // x of a horizontal axis' mark, y of a vertical one
        QString text;  // empty: a grid line without a number
    };
    std::vector<TMark> marks;
    QString title;
};

// The marks of ticks: tick values put on screen by toScreen, the labelled ones numbered by
// TickText with step (0: each number is its own step, as a logarithmic axis' decades are).
template <typename ToScreen>
TAxisMarks MarksOf(const std::vector<TTick>& ticks, double step, ToScreen toScreen,
                   const QString& title)
{
    TAxisMarks axis{{}, title};
    for (const TTick& tick : ticks) {
        QString text;
        if (tick.labelled)
            text = QString::fromStdString(TickText(tick.value, step > 0 ? step : tick.value));
        axis.marks.push_back({toScreen(tick.value), text});
    }
    return axis;
}

// The plot area of a chart of size: room on the left for the vertical axis' numbers and title,
// and below for the horizontal axis'. Its edges lie on whole pixels, so that clipping to it
// stays a plain rectangle.
QRectF PlotArea(const QSizeF& size);

// The chart's ground: white, the grid lines of both axes inside plot, the frame around it, the
// numbers beside it and the two titles.
void PaintChartAxes(QPainter& painter, const QSizeF& size, const QRectF& plot,
                    const TAxisMarks& horizontal, const TAxisMarks& vertical);
