#include "model/ranges.h"
#include "panes/phase_plot.h"
#include "support/pixels.h"
#include "support/records.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// A resonance at 2000 rad/s (poles -300 +- 2000j, a zero at -50) and its band from the roots,
// 1..1e5 rad/s, or the one set.
TZentrixState FarResonance(const TRanges& set = {})
{
    TZentrixState state;
    state.Exact[0] = {1, {{-300, 2000}, {-300, -2000}}, {{-50, 0}}};
    state.Classic[0] = false;
    state.InForce[0] = RangesOf(state.Exact[0], set);
    return state;
}

TRanges Band(double omegaMin, double omegaMax)
{
    TRanges set;
    set.omegaMin = omegaMin;
    set.omegaMax = omegaMax;
    return set;
}

// The axis spans the current system's band and its curve the whole axis, the hover included;
// the classic axis (the other tests' pictures) stays 0.1..100.
TEST(PhasePlot, AnExactSystemsPlotSpansItsBand)
{
    const TZentrixState state = FarResonance();
    for (const bool groupDelay : {false, true}) {
        SCOPED_TRACE(groupDelay);
        const TPhasePlotView view{groupDelay, {}};
        const TPhasePlotAxis axis = PhasePlotAxis(kArea, state, view);
        EXPECT_NEAR(axis.OmegaAt(axis.plot.left()), 1, 1e-12);
        EXPECT_NEAR(axis.OmegaAt(axis.plot.left() + axis.plot.width()), 1e5, 1e-7);
        EXPECT_NEAR(axis.XOf(2000), axis.plot.left() + std::log10(2000) / 5 * axis.plot.width(),
                    1e-9);
        const QImage image = Plot(state, view);
        for (const double at : {0.01, 0.25, 0.5, 0.75, 0.99}) {
            const double x = axis.plot.left() + at * axis.plot.width();
            EXPECT_GT(DarkIn(image, axis, x, qRgb(0, 0, 0)), 0) << "the curve at " << at;
        }
    }
    const TPhasePlotAxis classic = PhasePlotAxis(kArea, TZentrixState(), {});
    EXPECT_EQ(classic.XOf(0.1), classic.plot.left());
    EXPECT_EQ(classic.XOf(100), classic.plot.left() + classic.plot.width());

    // The hover's hairline stands where the axis puts its frequency.
    const TPhasePlotAxis axis = PhasePlotAxis(kArea, state, {});
    const QImage plain = Plot(state), hovered = Plot(state, {false, 2000.0});
    const int x = int(std::round(axis.XOf(2000)));
    int changedInColumn = 0;
    for (int y = axis.plot.top() + 1; y < axis.plot.bottom(); ++y)
        changedInColumn += hovered.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(changedInColumn, axis.plot.height() / 2);
}

// The band's ends are numbered whatever they are, and the decades between where their numbers
// leave room: none touches another, and none passes the plot's right edge over a band in force.
TEST(PhasePlot, NumbersTheBandsEndsAndTheDecadesThatLeaveRoom)
{
    const struct {
        const char* name;
        std::optional<TFrequencyBand> band;
        bool hertz, groupDelay;
        QRect area;
        std::vector<std::string> numbers;
    } cases[] = {
        {"classic", {}, false, false, kArea, {"0.1", "1", "10", "100"}},
        {"classic in Hz", {}, true, true, kArea, {"0.01592", "0.1592", "1.592", "15.92"}},
        {"decades at the ends",
         TFrequencyBand{1, 1e5},
         false,
         false,
         kArea,
         {"1", "10", "100", "1000", "1e+04", "1e+05"}},
        {"ends between decades",
         TFrequencyBand{3, 7000},
         false,
         false,
         kArea,
         {"3", "10", "100", "1000", "7000"}},
        {"ends beside decades",
         TFrequencyBand{0.9, 1.1e4},
         false,
         false,
         kArea,
         {"0.9", "10", "100", "1000", "1.1e+04"}},
        {"within a decade", TFrequencyBand{2, 8}, false, false, kArea, {"2", "8"}},
        {"narrow",
         TFrequencyBand{1e-3, 1e6},
         false,
         true,
         QRect(0, 0, 320, 200),
         {"0.001", "1", "100", "1e+04", "1e+06"}},
    };
    QImage image(kArea.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    const QFontMetricsF metrics(painter.font());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TPhasePlotAxis axis(c.area, c.groupDelay, c.band);
        const double right = c.area.right() + 1;
        const std::vector<TFrequencyNumber> numbers =
            FrequencyNumbers(axis, c.hertz, metrics, right);
        std::vector<std::string> texts;
        for (const TFrequencyNumber& n : numbers)
            texts.push_back(n.text.toStdString());
        EXPECT_EQ(texts, c.numbers);
        auto half = [&](const TFrequencyNumber& n) {
            return metrics.horizontalAdvance(n.text) / 2;
        };
        for (size_t k = 1; k < numbers.size(); ++k)
            EXPECT_GT(numbers[k].x - half(numbers[k]), numbers[k - 1].x + half(numbers[k - 1]))
                << texts[k];
        if (c.band) {
            EXPECT_LE(numbers.back().x + half(numbers.back()), right);
        }
    }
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

// A change of band paints the ground and every curve anew, though the phase axis stays -90..0;
// the current system's moves within the band leave the slot's layer as it was.
TEST(PhasePlot, PaintingInLayersFollowsTheBand)
{
    struct TStep {
        const char* change;
        std::function<void(TZentrixState&)> make;
    };
    const TExactSystem firstOrder = ExactOf(WithRoots({{72, 144}}));
    const TStep steps[] = {
        {"a slot beside the current system on the classic axis",
         [](TZentrixState& state) {
             state.System[0] = WithRoots({{72, 144}});
             state.System[2] = WithRoots({{108, 144}});
             state.Overlay[2] = 1;
             state.Loaded[2] = true;
         }},
        {"a band set",
         [&](TZentrixState& state) { state.InForce[0] = RangesOf(firstOrder, Band(1, 1e3)); }},
        {"the current system moves within it",
         [](TZentrixState& state) {
             state.System[0] = WithRoots({{90, 144}});
         }},
        {"another band",
         [&](TZentrixState& state) { state.InForce[0] = RangesOf(firstOrder, Band(0.5, 5e3)); }},
        {"the band in Hz", [](TZentrixState& state) { state.Ranges.hertz = true; }},
        {"no band", [](TZentrixState& state) { state.InForce[0].reset(); }},
        {"the classic band set",
         [&](TZentrixState& state) { state.InForce[0] = RangesOf(firstOrder, Band(0.1, 100)); }},
    };
    TZentrixState state;
    TPhasePlotLayers layers;
    for (const TStep& step : steps) {
        step.make(state);
        QImage whole(kArea.size(), QImage::Format_RGB32), layered = whole;
        {
            QPainter painter(&whole);
            PaintPhasePlot(painter, kArea, state, {});
        }
        {
            QPainter painter(&layered);
            layers.Paint(painter, kArea, state, {});
        }
        EXPECT_EQ(layered, whole) << step.change;
    }
}

}  // namespace
