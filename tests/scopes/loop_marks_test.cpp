/*
 * Checks what the panes show of the closed loop: its time response, the impulse weights, the
 * crossover marks and the margins' text. LoopState gives the open system and switches the view on
 * or off; the tests paint a pane from it and look for the loop's colour. Positions come from the
 * same scales and axes as the painting, while the expected responses and frequencies are fixed
 * numbers. Text is checked by drawing it alone and requiring each of its loop-coloured pixels in
 * the pane as well.
 */
#include "model/exact_engine.h"
#include "model/margins_text.h"
#include "model/ranges.h"
#include "pane_image.h"
#include "panes/phase_plot.h"
#include "resources/palette.h"
#include "state/loop.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// G = 1 / (s (s + 1)) with K = 2: T = 2 / (s^2 + s + 2).
const TExactSystem kTwoOverIntegrator{2, {0.0, -1.0}, {}};
// 1 / (s (s + 1) (s + 2)): GM 15.6 dB at 1.41 rad/s, PM 53.4° at 0.446 rad/s.
const TExactSystem kThreePoles{1, {0.0, -1.0, -2.0}, {}};

// G = (s + 1) / (s + 2) with K = 2: T = (2 s + 2) / (3 s + 4), whose impulse response starts
// with 2/3 δ(t) (scipy.signal.deconvolve: direct term 0.66666667); its step has no impulse.
const TExactSystem kBiproper{2, {-2.0}, {-1.0}};

const QRgb kLoop = kLoopColor.rgb();

// Only the exact form of the open system is set here; the rest of the state stays as MakeEmpty
// leaves it.
TZentrixState LoopState(const TExactSystem& open, int16_t showStep, bool closedLoop = true)
{
    TZentrixState state;
    MakeEmpty(state, showStep, 1);
    state.Exact[0] = open;
    state.Loop.closedLoop = closedLoop;
    return state;
}

TEST(ClosedLoopPane, TheClosedLoopsResponseMatchesTheReferenceAndIsDrawnAtItsSamples)
{
    // scipy.signal.step2 / impulse2 of ([2], [1, 1, 2]), atol = rtol = 1e-12.
    const int samples[] = {8, 16, 32, 64};  // 0.625, 1.25, 2.5 and 5 s
    // One row per kind of response, its four values in the order of the samples above.
    const struct {
        int16_t showStep;
        double reference[4];
    } cases[] = {
        {1, {0.301066265979881, 0.8426513573416742, 1.3004358429727987, 0.9122873907239583}},
        {0, {0.8138301074504299, 0.8064669098192828, -0.07140149109987032, 0.04035404787434887}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showStep ? "step" : "impulse");
        const std::optional<TExactSystem>& closed = ClosedLoopOf(kTwoOverIntegrator);
        ASSERT_TRUE(closed);
        std::vector<double> times;
        // Sample numbers become seconds here: 8 samples are 0.625 s, so one is 0.078125 s.
        for (const int k : samples)
            times.push_back(k * double(kSampleTime));
        TTimeResponse response;
        CalcTimeResponse(*closed, c.showStep != 0, times, response);
        const QImage pane = PaintPane2(LoopState(kTwoOverIntegrator, c.showStep));
        const TScope2Scale scale;
        for (size_t i = 0; i < std::size(samples); ++i) {
            // Two separate checks: the calculated value against the reference, then the pixel at
            // the reference's place. TtoP is given the sample number, not the seconds.
            EXPECT_NEAR(response.value[i], c.reference[i], 1e-8) << samples[i];
            EXPECT_EQ(Pixel(pane, scale.TtoP(float(samples[i])), scale.YtoP(float(c.reference[i]))),
                      kLoop)
                << samples[i];
        }
    }
}

// The direct term 2/3 appears as "0.7". It belongs to the impulse response only, so in the step
// view the same area must hold no pixel of the loop's colour.
TEST(ClosedLoopPane, ABiproperLoopsImpulseIsListedInItsColourUnderTheSlots)
{
    const QString text = QChar(0x00F0) + QStringLiteral("  0.7  ");
    const QImage label = PaintImage(kScope2Rect.size(), [&](TDC& dc) {
        dc.SetTextColor(kLoopColor);
        dc.TextOut(5, 110, text);
    });
    // Without this a label that drew nothing would leave no pixel missing and the comparison would
    // pass.
    ASSERT_GT(CountAll(label, kLoop), 30);
    const QFontMetrics metrics(SystemFont());
    const int right = 5 + metrics.horizontalAdvance(text), bottom = 110 + metrics.height();
    for (const int16_t showStep : {int16_t(0), int16_t(1)}) {
        SCOPED_TRACE(showStep ? "step" : "impulse");
        const QImage pane = PaintPane2(LoopState(kBiproper, showStep));
        int missing = 0;
        for (int y = 110; y < bottom; ++y) {
            for (int x = 5; x < right; ++x)
                missing += Pixel(label, x, y) == kLoop && Pixel(pane, x, y) != kLoop;
        }
        if (showStep)
            EXPECT_EQ(CountIn(pane, kLoop, 5, right - 1, 110, bottom - 1), 0);
        else
            EXPECT_EQ(missing, 0);
    }
}

// The open system is the one that does draw a curve in the first test, so the flag alone must keep
// the colour out of both panes.
TEST(ClosedLoopPane, NothingOfTheLoopWhileItsViewIsOff)
{
    for (const int16_t showStep : {int16_t(0), int16_t(1)}) {
        const TZentrixState state = LoopState(kTwoOverIntegrator, showStep, false);
        EXPECT_EQ(CountAll(PaintPane2(state), kLoop), 0);
        EXPECT_EQ(CountAll(PaintPane1(state), kLoop), 0);
    }
}

TEST(ClosedLoopPane, TheMagnitudePaneMarksTheCrossoversAndWritesTheMargins)
{
    const TZentrixState state = LoopState(kThreePoles, 1);
    const QImage pane = PaintPane1(state);
    const TScope1Scale scale;
    // First the phase crossover, the square root of 2, where the gain margin is read; then the
    // gain crossover, where the phase margin is read.
    for (const double omega : {1.4142135623730951, 0.4457479596318946}) {
        const int x = scale.FtoP(float(omega));
        // The mark fills the lowest ten rows, and the check after it shows that it ends there.
        EXPECT_EQ(CountIn(pane, kLoop, x, x, scale.H - 10, scale.H - 1), 10) << omega;
        EXPECT_NE(Pixel(pane, x, scale.H - 11), kLoop) << omega;
    }
    // The lines right-aligned in the top right corner, one under the other.
    const std::vector<std::string> lines = MarginTexts(MarginsOfLoop(kThreePoles), false);
    // Fatal, so that the pixel comparison below rests on known texts.
    ASSERT_EQ(lines,
              (std::vector<std::string>{"GM 15.6 dB at 1.41 rad/s", "PM 53.4° at 0.446 rad/s"}));
    const QFontMetrics metrics(SystemFont());
    const QImage alone = PaintImage(kScope1Rect.size(), [&](TDC& dc) {
        dc.SetTextColor(kLoopColor);
        for (size_t i = 0; i < lines.size(); ++i) {
            const QString text = QString::fromStdString(lines[i]);
            // Each line starts at its own width plus 3 pixels from the right edge and stands one
            // font height below the line before.
            dc.TextOut(int16_t(scale.W - 3 - metrics.horizontalAdvance(text)),
                       int16_t(3 + int(i) * metrics.height()), text);
        }
    });
    const int inked = CountAll(alone, kLoop);
    // Guards against an empty picture, with which no pixel could differ.
    EXPECT_GT(inked, 100);
    int differing = 0;
    for (int y = 0; y < kPaneHeight; ++y) {
        for (int x = 0; x < kPaneWidth; ++x)
            differing += Pixel(alone, x, y) == kLoop && Pixel(pane, x, y) != kLoop;
    }
    // Only the text's own pixels are compared; the loop's curve and marks may colour others.
    EXPECT_EQ(differing, 0);
}

}  // namespace

namespace {

// A range instead of one exact colour, so that shades mixed with the background still count. Pure
// red fails by its green of 0, white by its green and blue of 255.
bool Orange(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 80 && qGreen(c) < 190 && qBlue(c) < 120;
}

// Orange pixels in columns x - 1..x + 1 over the rows.
int OrangeAbout(const QImage& image, double x, int top, int bottom)
{
    int count = 0;
    // The conversion cuts off the fraction: 100.7 gives columns 99 to 101, so a mark rounded
    // either way is found.
    for (int column = int(x) - 1; column <= int(x) + 1; ++column) {
        for (int y = top; y <= bottom; ++y)
            count += Orange(Pixel(image, column, y));
    }
    return count;
}

TEST(ClosedLoopPhase, ThePhasePlotMarksTheCrossoversWhileTheViewIsOn)
{
    const QRect area(0, 0, 640, 400);
    // Built apart from the painting, to turn the crossover frequencies into columns.
    const TPhasePlotAxis axis(area, false);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        TZentrixState state = LoopState(kThreePoles, 1, on);
        state.System[0].CalcGetOutput(1);
        QImage image(area.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        PaintPhasePlot(painter, area, state, {});
        // The painter has to finish before the image's pixels are read.
        painter.end();
        for (const double omega : {1.4142135623730951, 0.4457479596318946}) {
            const int marked =
                OrangeAbout(image, axis.XOf(omega), axis.plot.bottom() - 8, axis.plot.bottom() - 2);
            // Works both ways: a mark must be there with the view on, and no orange pixel with it
            // off.
            EXPECT_EQ(marked > 0, on) << omega;
        }
        // The margins' text in the top right corner of the plot.
        const QRect corner(axis.plot.right() - 200, axis.plot.top() + 2, 196, 40);
        int written = 0;
        for (int y = corner.top(); y <= corner.bottom(); ++y) {
            for (int x = corner.left(); x <= corner.right(); ++x)
                written += Orange(Pixel(image, x, y));
        }
        // More than 20 pixels count as text; a few stray ones do not.
        EXPECT_EQ(written > 20, on);
    }
}

// The same loop a hundred times faster, over its band from the roots, 10..1e4 rad/s: the marks
// stand where that axis puts the crossovers, 44.6 and 141 rad/s.
TEST(ClosedLoopPhase, TheMarksStandWhereTheBandPutsTheCrossovers)
{
    const QRect area(0, 0, 640, 400);
    // Replacing s by s / 100 in 1 / (s (s + 1) (s + 2)) gives 1e6 / (s (s + 100) (s + 200)), so
    // both crossovers move up by a factor of 100.
    TZentrixState state = LoopState({1e6, {0.0, -100.0, -200.0}, {}}, 1);
    state.Classic[0] = false;
    // Taken from the exact system, so it has to follow the line that sets it.
    state.InForce[0] = RangesOf(state.Exact[0], {});
    // Made from the same area and state as the painting below, so both use one axis.
    const TPhasePlotAxis axis = PhasePlotAxis(area, state, {});
    // Fatal, because the columns looked at below mean something only on the expected band.
    ASSERT_EQ(axis.omegaMin, 10);
    ASSERT_EQ(axis.omegaMax, 1e4);
    QImage image(area.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    PaintPhasePlot(painter, area, state, {});
    painter.end();
    for (const double omega : {141.42135623730951, 44.57479596318946})
        EXPECT_GT(
            OrangeAbout(image, axis.XOf(omega), axis.plot.bottom() - 8, axis.plot.bottom() - 2), 0)
            << omega;
}

}  // namespace
