#include "charts/impulses.h"
#include "charts/plot_curves.h"
#include "charts/plot_marks.h"
#include "charts/plot_paint.h"
#include "platform/dc.h"
#include "resources/palette.h"
#include "state/loop.h"
#include "support/pixels.h"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const QSizeF kSize(640, 360);
const TSpan kClassicBand{-1, 2};  // 0.1..100 rad/s
const TExactSystem kPoleAtMinusOne{1, {{-1, 0}}, {}};

TPlotScene Scene(TPlotKind kind, TSpan across, TSpan up, const TExactSystem& current)
{
    TPlotScene scene;
    scene.kind = kind;
    scene.size = kSize;
    scene.across = across;
    scene.up = up;
    scene.systems[0] = &current;
    return scene;
}

QImage Paint(const TPlotScene& scene, double ratio = 1, TPlotLayers* layers = nullptr)
{
    QImage image((scene.size * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    PaintPlotChart(painter, scene, layers);
    return image;
}

double Darkness(QRgb pixel)
{
    return 255 - qGray(pixel);
}

// The centre of the dark ink in a device column between two device rows: the curve's row there.
// The grid's light grey counts for nothing.
double InkRow(const QImage& image, int column, int top, int bottom)
{
    double sum = 0, weight = 0;
    for (int y = top; y <= bottom; ++y) {
        const double dark = Darkness(image.pixel(column, y));
        if (dark > 80) {
            sum += dark * y;
            weight += dark;
        }
    }
    return weight > 0 ? sum / weight : -1;
}

// Pixels in the plot whose colour leans to the slot's: green, for slot 2.
int Greenish(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c(image.pixel(x, y));
            count += c.green() - std::max(c.red(), c.blue()) > 60;
        }
    }
    return count;
}

struct TCurvePoint {
    const char* name;
    TPlotKind kind;
    bool linear;
    TSpan across, up;
    double at;     // across: log10 ω or t
    double value;  // from scipy
};

// A pole at -1: |H| crosses 1/sqrt(2) at 1 rad/s (-3 dB), is 0.0995 at 10 rad/s, and its step
// reaches 1 - 1/e at 1 s. The curve's row there is where the axes put the value, at either scale.
TEST(PlotChart, ThePoleAtMinusOneWhereTheAxesPutIt)
{
    const TCurvePoint points[] = {
        {"half power", TPlotKind::Magnitude, true, kClassicBand, {0, 1.2}, 0, 0.70710678},
        {"a decade on", TPlotKind::Magnitude, true, kClassicBand, {0, 1.2}, 1, 0.09950372},
        {"half power in dB", TPlotKind::Magnitude, false, kClassicBand, {-50, 10}, 0, -3.01029996},
        {"a decade on in dB",
         TPlotKind::Magnitude,
         false,
         kClassicBand,
         {-50, 10},
         1,
         -20.04321374},
        {"step at 1 s", TPlotKind::Time, true, {0, 10}, {-0.2, 1.2}, 1, 0.63212056},
    };
    for (const TCurvePoint& point : points) {
        for (const double ratio : {1.0, 2.0}) {
            TPlotScene scene = Scene(point.kind, point.across, point.up, kPoleAtMinusOne);
            scene.linear = point.linear;
            const TPlotMap map(scene);
            const QImage image = Paint(scene, ratio);
            const int column = int(map.X(point.at) * ratio);
            const double row = InkRow(image, column, int(map.plot.top() * ratio) + 2,
                                      int(map.plot.bottom() * ratio) - 2);
            EXPECT_NEAR(row + 0.5, map.Y(point.value) * ratio, 1.0)
                << point.name << " at a ratio of " << ratio;
        }
    }
}

// A shown slot is drawn in its colour once it holds a system; until then, nothing of it.
TEST(PlotChart, ASlotInItsColourOnlyWhileItHoldsASystem)
{
    TZentrixState state;
    state.Exact[0] = kPoleAtMinusOne;
    state.Exact[2] = {10, {{-10, 0}}, {}};
    state.Overlay[2] = 1;
    for (const TPlotKind kind : {TPlotKind::Magnitude, TPlotKind::Time}) {
        const TSpan across = kind == TPlotKind::Time ? TSpan{0, 10} : kClassicBand;
        for (const bool loaded : {true, false}) {
            state.Loaded[2] = loaded;
            const TPlotScene scene = SceneOf(kind, state, kSize, across, {-0.2, 1.2});
            const QRect plot = TPlotMap(scene).plot.toRect().adjusted(1, 1, -1, -1);
            EXPECT_EQ(Greenish(Paint(scene), plot) > 50, loaded) << "loaded " << loaded;
        }
    }
}

struct TMarksCase {
    bool hertz;
    std::vector<std::string> numbers;
    std::vector<double> omegas;  // rad/s, where each number stands
    const char* title;
};

TEST(PlotChart, FrequencyNumbersRoundInTheUnitShown)
{
    constexpr double kTwoPi = 6.283185307179586;
    const TMarksCase cases[] = {
        {false, {"0.1", "1", "10", "100"}, {0.1, 1, 10, 100}, "ω (rad/s)"},
        {true, {"0.1", "1", "10"}, {0.1 * kTwoPi, kTwoPi, 10 * kTwoPi}, "f (Hz)"},
    };
    for (const TMarksCase& c : cases) {
        TPlotScene scene = Scene(TPlotKind::Magnitude, kClassicBand, {0, 1}, kPoleAtMinusOne);
        scene.hertz = c.hertz;
        const TPlotMap map(scene);
        const TAxisMarks marks = AcrossMarks(scene, map);
        std::vector<std::string> numbers;
        std::vector<double> at;
        for (const TAxisMarks::TMark& mark : marks.marks) {
            if (!mark.text.isEmpty()) {
                numbers.push_back(mark.text.toStdString());
                at.push_back(mark.at);
            }
        }
        EXPECT_EQ(numbers, c.numbers);
        ASSERT_EQ(at.size(), c.omegas.size());
        for (size_t i = 0; i < at.size(); ++i)
            EXPECT_NEAR(at[i], map.X(std::log10(c.omegas[i])), 1e-9) << numbers[i];
        EXPECT_EQ(marks.title.toStdString(), c.title);
    }
}

TEST(PlotChart, TheVerticalTitleNamesTheScale)
{
    struct {
        TPlotKind kind;
        bool linear;
        const char* title;
    } const cases[] = {{TPlotKind::Magnitude, true, "|H|"},
                       {TPlotKind::Magnitude, false, "|H| (dB)"},
                       {TPlotKind::Time, true, "y"}};
    for (const auto& c : cases) {
        TPlotScene scene = Scene(c.kind, {0, 1}, {0, 1}, kPoleAtMinusOne);
        scene.linear = c.linear;
        EXPECT_EQ(UpMarks(scene, TPlotMap(scene)).title.toStdString(), c.title);
    }
}

// Poles on the jω axis at ±0.1j make |H| infinite at the band's first frequency, and a pole at
// +100 overflows the time response within the first second: the curves break there and draw
// nothing outside the plot.
TEST(PlotChart, CurvesThroughInfinitiesBreakAndStayInThePlot)
{
    const TExactSystem onTheAxis{1, {{0, 0.1}, {0, -0.1}}, {}};
    const TExactSystem overflowing{1, {{100, 0}}, {}};
    struct {
        const char* name;
        TPlotKind kind;
        bool linear;
        TSpan across;
        const TExactSystem& system;
    } const cases[] = {
        {"linear", TPlotKind::Magnitude, true, kClassicBand, onTheAxis},
        {"dB", TPlotKind::Magnitude, false, kClassicBand, onTheAxis},
        {"time", TPlotKind::Time, true, {0, 10}, overflowing},
    };
    for (const auto& c : cases) {
        TPlotScene scene = Scene(c.kind, c.across, {0, 1}, c.system);
        scene.linear = c.linear;
        const TPlotCurve curve = SampleCurve(scene, c.system, 600);
        ASSERT_FALSE(
            std::isfinite(c.kind == TPlotKind::Time ? curve.value.back() : curve.value.front()))
            << c.name;
        scene.up = FittedUp(scene, 1);
        ASSERT_TRUE(std::isfinite(scene.up.lo) && std::isfinite(scene.up.hi)) << c.name;
        ASSERT_LT(scene.up.lo, scene.up.hi) << c.name;
        TPlotScene none = scene;
        none.systems[0] = nullptr;
        const QImage ground = Paint(none);
        const QImage image = Paint(scene);
        const QRect plot = TPlotMap(scene).plot.toRect().adjusted(-1, -1, 1, 1);
        int outside = 0, inside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool differs = image.pixel(x, y) != ground.pixel(x, y);
                (plot.contains(x, y) ? inside : outside) += differs;
            }
        }
        EXPECT_EQ(outside, 0) << c.name;
        EXPECT_GT(inside, 100) << c.name;
    }
}

struct TFitCase {
    const char* name;
    TPlotKind kind;
    bool linear;
    TSpan across;
    TExactSystem system;
};

// The fit shows every value of the curves within round bounds: |H| from 0, the time response
// with its zero line, and at most 200 dB below the highest level (four zeros at the origin span
// 240 dB over the band).
TEST(PlotChart, TheVerticalFitShowsTheCurves)
{
    const TFitCase cases[] = {
        {"linear", TPlotKind::Magnitude, true, kClassicBand, {3, {{-1, 0}}, {}}},
        {"dB", TPlotKind::Magnitude, false, kClassicBand, {1, {{-1, 0}}, {}}},
        {"deep", TPlotKind::Magnitude, false, kClassicBand, {1, {}, {0, 0, 0, 0}}},
        {"time", TPlotKind::Time, true, {0, 10}, {-2, {{-1, 0}}, {}}},
    };
    for (const TFitCase& c : cases) {
        TPlotScene scene = Scene(c.kind, c.across, {0, 1}, c.system);
        scene.linear = c.linear;
        const TSpan up = FittedUp(scene, 1);
        const TPlotCurve curve = SampleCurve(scene, c.system, DeviceColumns(scene, 1));
        const double top = *std::max_element(curve.value.begin(), curve.value.end());
        double bottom = *std::min_element(curve.value.begin(), curve.value.end());
        if (top - bottom > 200) {
            EXPECT_GT(up.lo, bottom) << c.name << ": the depths left out";
            bottom = top - 200;
        }
        EXPECT_GE(up.hi, top) << c.name;
        EXPECT_LE(up.lo, bottom) << c.name;
        EXPECT_LT(up.hi - up.lo, 1.5 * (top - bottom) + 1) << c.name << ": no more than needed";
        if (c.kind == TPlotKind::Magnitude && c.linear) {
            EXPECT_EQ(up.lo, 0) << c.name;
        }
        if (c.kind == TPlotKind::Time) {
            EXPECT_TRUE(up.lo <= 0 && up.hi >= 0) << c.name;
        }
    }
}

TEST(PlotChart, ImpulseWeightsAsTheClassicPaneListsThem)
{
    const QString mark = QString(QChar(0x00F0)) + QStringLiteral("  ");
    struct {
        std::vector<double> weights;
        const char* text;
    } const cases[] = {
        {{2}, "2.0  "},       {{1, 0}, "1.0  0.0  "}, {{-0.5, 3}, "-0.5  3.0  "},
        {{0.001}, "0.001  "}, {{1.23456}, "1.235  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImpulseWeightsText(c.weights), mark + QString::fromUtf8(c.text));
}

// 2(s + 1)/(s + 2) has 2 δ(t) in its impulse response (scipy's residue: direct term 2) and
// none in its step: the arrow stands at t = 0 over the plot for the one and not the other.
TEST(PlotChart, AnImproperSystemsImpulseIsAnArrowAtTimeZero)
{
    const TExactSystem improper{2, {{-2, 0}}, {{-1, 0}}};
    TPlotScene scene = Scene(TPlotKind::Time, {-1, 9}, {-2.5, 2.5}, improper);
    const TPlotMap map(scene);
    const int column = int(map.X(0));
    const int top = int(map.plot.top()) + 12, bottom = int(map.Y(0)) - 12;
    for (const bool step : {false, true}) {
        scene.step = step;
        const QImage image = Paint(scene);
        int dark = 0;
        for (int y = top; y <= bottom; ++y)
            dark += Darkness(image.pixel(column, y)) > 120 ||
                    Darkness(image.pixel(column + 1, y)) > 120;
        EXPECT_EQ(dark == bottom - top + 1, !step) << (step ? "step" : "impulse");
        EXPECT_LT(dark, step ? 10 : bottom - top + 2);
    }
}

// Whatever changed since the last paint, a repaint from what was kept is what a paint from
// nothing kept gives.
TEST(PlotChart, WhatIsKeptFollowsEveryChange)
{
    for (const double ratio : {1.0, 2.0}) {
        const TExactSystem slot{4, {{-3, 1}, {-3, -1}}, {}};
        TExactSystem current = kPoleAtMinusOne;
        TPlotScene scene = Scene(TPlotKind::Magnitude, kClassicBand, {0, 1.2}, current);
        scene.systems[1] = &slot;
        const std::pair<const char*, std::function<void()>> changes[] = {
            {"first paint", [] {}},
            {"a slot shown", [&] { scene.systems[2] = &slot; }},
            {"the current system edited",
             [&] {
                 current.poles[0] = {-2, 0};
             }},
            {"zoomed across",
             [&] {
                 scene.across = {-0.5, 1};
             }},
            {"zoomed up",
             [&] {
                 scene.up = {0, 0.6};
             }},
            {"the decibel scale",
             [&] {
                 scene.linear = false;
                 scene.up = {-60, 20};
             }},
            {"hertz", [&] { scene.hertz = true; }},
            {"resized", [&] { scene.size = QSizeF(500, 300); }},
            {"the time",
             [&] {
                 scene.kind = TPlotKind::Time;
                 scene.across = {0, 5};
             }},
            {"the impulse", [&] { scene.step = false; }},
            {"the hairline", [&] { scene.hairline = 200; }},
            {"a slot hidden", [&] { scene.systems[2] = nullptr; }},
        };
        TPlotLayers kept;
        for (const auto& [name, change] : changes) {
            change();
            TPlotLayers fresh;
            EXPECT_EQ(Paint(scene, ratio, &kept), Paint(scene, ratio, &fresh))
                << name << " at a ratio of " << ratio;
        }
    }
}

// G = 1 / (s (s + 1)) with K = 2: T = 2 / (s^2 + s + 2).
const TExactSystem kTwoOverIntegrator{2, {0.0, -1.0}, {}};
// 1 / (s (s + 1) (s + 2)): its phase crossover at 1.41 rad/s, its gain crossover at 0.446.
const TExactSystem kThreePoles{1, {0.0, -1.0, -2.0}, {}};

bool Orange(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 80 && qGreen(c) < 190 && qBlue(c) < 120;
}

int OrangeWithin(const QImage& image, QPointF at, int reach)
{
    int count = 0;
    for (int y = int(at.y()) - reach; y <= int(at.y()) + reach; ++y) {
        for (int x = int(at.x()) - reach; x <= int(at.x()) + reach; ++x)
            count += Orange(Pixel(image, x, y));
    }
    return count;
}

TPlotScene LoopScene(TPlotKind kind, TSpan across, TSpan up, const TExactSystem& open, bool on)
{
    TPlotScene scene = Scene(kind, across, up, open);
    scene.closedLoop = on;
    return scene;
}

TEST(PlotLoop, TheTimeChartDrawsTheClosedLoopsStepThroughItsValues)
{
    // scipy.signal.step2 of ([2], [1, 1, 2]) at 1.25, 2.5 and 5 s.
    const struct {
        double t, y;
    } points[] = {{1.25, 0.8426513573416742}, {2.5, 1.3004358429727987}, {5, 0.9122873907239583}};
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        const TPlotScene scene =
            LoopScene(TPlotKind::Time, {0, 10}, {-0.5, 1.5}, kTwoOverIntegrator, on);
        const QImage image = Paint(scene);
        const TPlotMap map(scene);
        for (const auto& p : points)
            EXPECT_EQ(OrangeWithin(image, {map.X(p.t), map.Y(p.y)}, 1) > 0, on) << p.t;
    }
}

// G = (s + 1) / (s + 2) with K = 2: T = (2 s + 2) / (3 s + 4), whose impulse response starts
// with 2/3 δ(t) (scipy.signal.deconvolve: direct term 0.66666667); its step has no impulse.
TEST(PlotLoop, ABiproperLoopsImpulseIsListedInItsColourOnTheLineUnderTheSlots)
{
    const TExactSystem biproper{2, {-2.0}, {-1.0}};
    TPlotScene scene = LoopScene(TPlotKind::Time, {0, 10}, {-0.5, 1.5}, biproper, true);
    const TPlotMap map(scene);
    const QFontMetricsF metrics(SystemFont());
    const QRectF line(map.plot.left() + 10, map.plot.top() + 3 + 5 * metrics.lineSpacing(),
                      metrics.horizontalAdvance(ImpulseWeightsText({2.0 / 3})),
                      metrics.lineSpacing());
    EXPECT_EQ(ImpulseWeightsText({2.0 / 3}), QChar(0x00F0) + QStringLiteral("  0.6667  "));
    for (const bool step : {false, true}) {
        SCOPED_TRACE(step ? "step" : "impulse");
        scene.step = step;
        const QImage image = Paint(scene);
        int orange = 0;
        for (int y = int(line.top()); y <= int(line.bottom()); ++y) {
            for (int x = int(line.left()); x <= int(line.right()); ++x)
                orange += Orange(Pixel(image, x, y));
        }
        EXPECT_EQ(orange > 20, !step) << orange;
    }
}

TEST(PlotLoop, TheMagnitudeChartMarksTheCrossoversAndWritesTheMargins)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        const TPlotScene scene = LoopScene(TPlotKind::Magnitude, {-1, 2}, {0, 4}, kThreePoles, on);
        const QImage image = Paint(scene);
        const TPlotMap map(scene);
        for (const double omega : {1.4142135623730951, 0.4457479596318946})
            EXPECT_EQ(OrangeWithin(image, {map.X(std::log10(omega)), map.plot.bottom() - 5}, 2) > 0,
                      on)
                << omega;
        const QPointF corner(map.plot.right() - 60, map.plot.top() + 12);
        EXPECT_EQ(OrangeWithin(image, corner, 10) > 5, on);
    }
}

// A plot too narrow for a margin's line keeps its start, the words that name the margin, and
// cuts its end: "GM" stands just inside the plot's left edge, as it does drawn alone there.
TEST(PlotLoop, InANarrowPlotTheMarginsKeepTheirNames)
{
    TPlotScene scene = LoopScene(TPlotKind::Magnitude, {-1, 2}, {0, 4}, kThreePoles, true);
    scene.size = QSizeF(160, 200);
    const QImage image = Paint(scene);
    const TPlotMap map(scene);
    const QFontMetricsF metrics(SystemFont());
    const QRectF name(map.plot.left() + 4, map.plot.top() + 4,
                      metrics.horizontalAdvance(QStringLiteral("GM")), metrics.height());
    QImage alone(image.size(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setFont(SystemFont());
        painter.setPen(QPen(kLoopColor, 1.5));
        painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("GM"));
    }
    int expected = 0, agreeing = 0;
    for (int y = int(name.top()); y < int(name.bottom()); ++y) {
        for (int x = int(name.left()); x < int(name.right()); ++x) {
            if (!Orange(Pixel(alone, x, y)))
                continue;
            ++expected;
            agreeing += Orange(Pixel(image, x, y));
        }
    }
    ASSERT_GT(expected, 10);
    EXPECT_GE(agreeing, expected * 9 / 10);
}

// With the closed loop shown, the time plot's fit holds its curve too: here an unstable closed
// loop, 27 / (s + 1)^3 under feedback, outgrows the open loop's step, which settles at 27.
TEST(PlotLoop, TheTimePlotFitsTheClosedLoopsCurve)
{
    const TExactSystem open{27, {-1, -1, -1}, {}};
    const TPlotScene shown = LoopScene(TPlotKind::Time, {0, 10}, {-1, 1}, open, true);
    const std::optional<TExactSystem>& closed = ClosedLoopOf(open);
    ASSERT_TRUE(closed);
    const TPlotCurve curve = SampleCurve(shown, *closed, DeviceColumns(shown, 1));
    const double highest = *std::max_element(curve.value.begin(), curve.value.end());
    const double lowest = *std::min_element(curve.value.begin(), curve.value.end());
    ASSERT_GT(highest, 40);
    const TSpan fitted = FittedUp(shown, 1);
    EXPECT_GE(fitted.hi, highest);
    EXPECT_LE(fitted.lo, lowest);
    const TSpan openAlone = FittedUp(LoopScene(TPlotKind::Time, {0, 10}, {-1, 1}, open, false), 1);
    EXPECT_LT(openAlone.hi, highest);
}

}  // namespace
