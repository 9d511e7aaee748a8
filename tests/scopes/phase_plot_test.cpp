#include "panes/phase_plot.h"
#include "support/pixels.h"
#include "support/records.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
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

// The window keeps the ground and the slots' curves from paint to paint, the current system's
// curve stroked between them: each paint of a run of changes matches the plot painted whole,
// pixel for pixel, on a plain screen and on finer ones, fractional scales included.
TEST(PhasePlot, PaintingInLayersMatchesPaintingWhole)
{
    struct TStep {
        const char* change;
        std::function<void(TZentrixState&, TPhasePlotView&)> make;
    };
    const TStep steps[] = {
        {"three slots over the current system, one not loaded",
         [](TZentrixState& state, TPhasePlotView&) {
             state.System[0] = WithRoots({{108, 36}, {108, 252}}, {{200, 144}});
             state.System[1] = WithRoots({{72, 144}});
             state.System[2] = WithRoots({{100, 100}, {100, 188}, {110, 144}});
             state.System[3] = WithRoots({{120, 144}}, {{60, 120}, {60, 168}});
             for (int n = 1; n <= 4; ++n) {
                 state.Overlay[n] = 1;
                 state.Loaded[n] = n != 4;
             }
         }},
        {"the current system moves within the axes",
         [](TZentrixState& state, TPhasePlotView&) {
             state.System[0] = WithRoots({{110, 40}, {110, 248}}, {{200, 144}});
         }},
        {"the current system widens the axes",
         [](TZentrixState& state, TPhasePlotView&) {
             state.System[0] = WithRoots({{90, 60}, {90, 228}, {80, 144}, {70, 144}, {60, 144}});
         }},
        {"a slot holds another system",
         [](TZentrixState& state, TPhasePlotView&) {
             state.System[2] = WithRoots({{130, 20}, {130, 268}});
         }},
        {"a slot hidden", [](TZentrixState& state, TPhasePlotView&) { state.Overlay[1] = 0; }},
        {"the hover", [](TZentrixState&, TPhasePlotView& view) { view.hoverOmega = 3.0; }},
        {"the group delay", [](TZentrixState&, TPhasePlotView& view) { view.groupDelay = true; }},
        {"the frequencies in Hz",
         [](TZentrixState& state, TPhasePlotView&) { state.Ranges.hertz = true; }},
        {"the group delay off, the current system moved",
         [](TZentrixState& state, TPhasePlotView& view) {
             view.groupDelay = false;
             state.System[0] = WithRoots({{100, 50}, {100, 238}});
         }},
    };
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        TZentrixState state;
        TPhasePlotView view;
        TPhasePlotLayers layers;
        for (const TStep& step : steps) {
            step.make(state, view);
            QImage whole(kArea.size() * ratio, QImage::Format_RGB32), layered = whole;
            whole.setDevicePixelRatio(ratio);
            layered.setDevicePixelRatio(ratio);
            {
                QPainter painter(&whole);
                PaintPhasePlot(painter, kArea, state, view);
            }
            {
                QPainter painter(&layered);
                layers.Paint(painter, kArea, state, view);
            }
            int differing = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    differing += whole.pixel(x, y) != layered.pixel(x, y);
            EXPECT_EQ(differing, 0) << step.change << ", at " << ratio << " times";
        }
    }
}

}  // namespace
