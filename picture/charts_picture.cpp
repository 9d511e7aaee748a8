/*
 * Paints the charts of a state into one image. A table pairs pane names with titles and paint
 * functions; a name found there runs its function over the whole image, "phase" goes to the phase
 * plot, and other names get the layout of titled charts. The paint functions take only a size, so
 * the layout moves the painter's origin to place each chart.
 */
#include "picture/charts_picture.h"

#include "charts/plane_paint.h"
#include "charts/plot_paint.h"
#include "charts/titles.h"
#include "panes/phase_plot.h"
#include "resources/palette.h"

#include <QFontMetrics>
#include <QPainter>
#include <functional>
#include <vector>

namespace {

// Around the charts and between them, as the layout's margins and splitters leave.
constexpr int kMargin = 4;
constexpr int kTitleGap = 2;  // between a title and its chart

using TChartPaint = std::function<void(QPainter&, QSizeF)>;

struct TChart {
    const char* name;
    const char* title;
    TChartPaint paint;
};

void PaintPlane(QPainter& painter, const TZentrixState& state, QSizeF size)
{
    PaintPlaneChart(painter,
                    {size, MapOn(ViewInForce(state, size), size), &state, nullptr, {}, {}});
}

void PaintPlot(QPainter& painter, TPlotKind kind, const TZentrixState& state, QSizeF size)
{
    TPlotScene scene = SceneOf(kind, state, size, AcrossInForce(kind, state), {0, 1});
    // The fit reads the scene, so it can run only once the rest of the scene is set.
    scene.up = FittedUp(scene, painter.device()->devicePixelRatioF());
    PaintPlotChart(painter, scene);
}

// The functions hold state by reference, so the table must not outlive it. Order matters: the
// layout puts entry 0 on the left, 1 at the upper right and 2 at the lower right.
std::vector<TChart> Charts(const TZentrixState& state)
{
    const auto plot = [&state](TPlotKind kind) {
        // kind is copied since it ends when plot returns, before the chart is painted.
        return [&state, kind](QPainter& painter, QSizeF size) {
            PaintPlot(painter, kind, state, size);
        };
    };
    return {
        {"splane", kPlaneChartTitle,
         [&state](QPainter& painter, QSizeF size) { PaintPlane(painter, state, size); }},
        {"magnitude", kMagnitudeChartTitle, plot(TPlotKind::Magnitude)},
        {"time", kTimeChartTitle, plot(TPlotKind::Time)},
    };
}

// The chart in area under its title, centred as the layout's label is.
void PaintTitled(QPainter& painter, const QRect& area, const TChart& chart)
{
    const int titleHeight = QFontMetrics(painter.font()).height();
    painter.setPen(Qt::black);
    painter.drawText(QRect(area.left(), area.top(), area.width(), titleHeight),
                     Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(chart.title));
    const int top = area.top() + titleHeight + kTitleGap;
    painter.save();
    painter.translate(area.left(), top);
    // QRect's bottom() is the last row inside, hence the + 1: an area from 4 with 292 rows and a
    // 15-pixel title puts the chart at 21 with 275 rows.
    chart.paint(painter, QSizeF(area.width(), area.bottom() + 1 - top));
    painter.restore();
}

void PaintLayout(QPainter& painter, const std::vector<TChart>& charts, QSize size)
{
    // A new QImage has undefined pixels, so the margins and gaps need this fill.
    painter.fillRect(QRect(QPoint(), size), kWindowGrey);
    const QRect inner = QRect(QPoint(), size).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int leftWidth = (inner.width() - kMargin) / 2;
    const int topHeight = (inner.height() - kMargin) / 2;
    const int right = inner.left() + leftWidth + kMargin;
    const int lower = inner.top() + topHeight + kMargin;
    PaintTitled(painter, QRect(inner.left(), inner.top(), leftWidth, inner.height()), charts[0]);
    // The right column takes the rest of the width, odd pixel included: 393 inside gives 194, a
    // gap of 4, then 195.
    PaintTitled(painter, QRect(right, inner.top(), inner.right() + 1 - right, topHeight),
                charts[1]);
    PaintTitled(painter, QRect(right, lower, inner.right() + 1 - right, inner.bottom() + 1 - lower),
                charts[2]);
}

}  // namespace

QImage ChartsImage(const TZentrixState& state, const std::string& pane, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const std::vector<TChart> charts = Charts(state);
    for (const TChart& chart : charts) {
        if (pane == chart.name) {
            chart.paint(painter, QSizeF(size));
            return image;
        }
    }
    if (pane == "phase")
        PaintPhasePlot(painter, image.rect(), state, {});
    else
        PaintLayout(painter, charts, size);
    return image;
}
