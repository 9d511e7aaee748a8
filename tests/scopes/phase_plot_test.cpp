#include "panes/phase_plot.h"
#include "support/pixels.h"
#include "support/records.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QRect kArea(0, 0, 640, 400);

QImage Plot(const TZentrixState& state, const TPhasePlotView& view = {})
{
    QImage image(kArea.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    PaintPhasePlot(painter, kArea, state, view);
    return image;
}

// Dark pixels of a colour in the columns beside x, inside the plot.
int DarkIn(const QImage& image, const TPhasePlotAxis& axis, double x, QRgb colour)
{
    int count = 0;
    for (int column = int(x) - 2; column <= int(x) + 2; ++column) {
        for (int y = axis.plot.top() + 1; y < axis.plot.bottom(); ++y) {
            const QColor c(image.pixel(column, y));
            const QColor want(colour);
            count += std::abs(c.red() - want.red()) < 60 &&
                     std::abs(c.green() - want.green()) < 60 &&
                     std::abs(c.blue() - want.blue()) < 60 && c.lightness() < 200;
        }
    }
    return count;
}

// A zero pair on the axis turns the phase by 180 degrees at 1 rad/s: the curve breaks there
// instead of drawing the jump; a pair just left of the axis is steep but drawn through.
TEST(PhasePlot, ARootOnTheAxisBreaksTheCurve)
{
    const TPhasePlotAxis axis(kArea, false);
    const double x = axis.XOf(1.0);
    TZentrixState onAxis, beside;
    onAxis.System[0] = WithRoots({}, {{144, 72}, {144, 216}});
    beside.System[0] = WithRoots({}, {{143, 72}, {143, 216}});
    const int jump = axis.plot.height() / 3;
    EXPECT_LT(DarkIn(Plot(onAxis), axis, x, qRgb(0, 0, 0)), jump);
    EXPECT_GT(DarkIn(Plot(beside), axis, x, qRgb(0, 0, 0)), jump);
}

// A shown slot has its curve in its colour once a system was read into it; before that, a
// note in the top margin says so and the plot has no curve of it.
TEST(PhasePlot, ShownSlotsInTheirColoursOrANoteWhileNotLoaded)
{
    TZentrixState state;
    state.System[0] = WithRoots({{108, 36}, {108, 252}});
    state.System[2] = WithRoots({{72, 144}});
    const TPhasePlotAxis axis(kArea, false);
    const QRgb green = qRgb(0, 255, 0);
    const QImage hidden = Plot(state);
    EXPECT_EQ(CountAll(hidden, green), 0) << "slot 2 hidden";
    const QRect margin(axis.plot.left(), 0, axis.plot.width(), axis.plot.top());
    state.Overlay[2] = 1;
    for (const bool loaded : {true, false}) {
        state.Loaded[2] = loaded;
        const QImage shown = Plot(state);
        const QImage plot = shown.copy(axis.plot.adjusted(1, 1, -1, -1));
        EXPECT_EQ(DarkIn(shown, axis, axis.XOf(1.0), green) + CountAll(plot, green) > 0, loaded);
        EXPECT_EQ(shown.copy(margin) != hidden.copy(margin), !loaded) << "the note";
    }
}

TEST(PhasePlot, TheHoverDrawsAHairlineAndTheReadout)
{
    TZentrixState state;
    state.System[0] = WithRoots({{108, 36}, {108, 252}});
    const QImage plain = Plot(state);
    const QImage hovered = Plot(state, {false, 5.0});
    const TPhasePlotAxis axis(kArea, false);
    const int x = int(std::round(axis.XOf(5.0)));
    int changedInColumn = 0;
    for (int y = axis.plot.top() + 1; y < axis.plot.bottom(); ++y)
        changedInColumn += hovered.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(changedInColumn, axis.plot.height() / 2);
    EXPECT_NE(hovered.copy(0, 0, kArea.width(), axis.plot.top()),
              plain.copy(0, 0, kArea.width(), axis.plot.top()))
        << "the readout line";
}

TEST(PhasePlot, TheGroupDelayAddsItsAxis)
{
    TZentrixState state;
    state.System[0] = WithRoots({{108, 36}, {108, 252}});
    const TPhasePlotAxis withDelay(kArea, true);
    EXPECT_LT(withDelay.plot.right(), TPhasePlotAxis(kArea, false).plot.right());
    EXPECT_NE(Plot(state, {true, {}}), Plot(state));
}

}  // namespace
