#include "charts/axes.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QSizeF kSize(400, 300);

QImage Ground(const TAxisMarks& across, const TAxisMarks& up)
{
    QImage image(kSize.toSize(), QImage::Format_RGB32);
    QPainter painter(&image);
    PaintChartAxes(painter, kSize, PlotArea(kSize), across, up);
    return image;
}

// Whether the two pictures differ within the rectangle.
bool DifferIn(const QImage& a, const QImage& b, const QRect& area)
{
    return a.copy(area) != b.copy(area);
}

// A number is written beside the plot at its mark; a grid line is drawn inside it; a mark beyond
// the plot (a zoomed view's) leaves no trace.
TEST(ChartAxes, MarksNumberedBesideThePlotAndNoneBeyondIt)
{
    const QRect plot = PlotArea(kSize).toRect();
    const double x = plot.center().x(), y = plot.center().y();
    const TAxisMarks noneAcross{{}, QStringLiteral("t (s)")}, noneUp{{}, QStringLiteral("y")};
    const QImage bare = Ground(noneAcross, noneUp);
    const QRect below(plot.left(), plot.bottom() + 2, plot.width(),
                      int(kSize.height()) - plot.bottom() - 2);
    const QRect left(0, plot.top(), plot.left() - 1, plot.height());

    const QImage gridAcross = Ground({{{x, QString()}}, noneAcross.title}, noneUp);
    EXPECT_TRUE(DifferIn(gridAcross, bare, plot)) << "the grid line";
    EXPECT_FALSE(DifferIn(gridAcross, bare, below)) << "no number for a grid line alone";
    const QImage numberedAcross = Ground({{{x, QStringLiteral("5")}}, noneAcross.title}, noneUp);
    EXPECT_TRUE(DifferIn(numberedAcross, gridAcross, below)) << "its number below";

    const QImage numberedUp = Ground(noneAcross, {{{y, QStringLiteral("1.5")}}, noneUp.title});
    EXPECT_TRUE(DifferIn(numberedUp, bare, left)) << "its number on the left";

    const QImage beyond = Ground({{{plot.right() + 30.0, QStringLiteral("12")}}, noneAcross.title},
                                 {{{plot.top() - 40.0, QStringLiteral("9")}}, noneUp.title});
    EXPECT_EQ(beyond, bare);
}

}  // namespace
