#include "app/system_window.h"
#include "model/exact.h"
#include "panes/phase_plot.h"
#include "resources/palette.h"
#include "splane/splane.h"
#include "state/derived.h"
#include "support/records.h"
#include "window_fixture.h"

#include <QAction>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using RangesInForce = TWindowFixture;

enum { kPeakMagnitude = 8, kPeakAt = 9 };

TRanges Band(double omegaMin, double omegaMax)
{
    TRanges ranges;
    ranges.omegaMin = omegaMin;
    ranges.omegaMax = omegaMax;
    return ranges;
}

// 1/(s + 1), held by the record exactly.
TExactSystem FirstOrder()
{
    return ExactOf(WithRoots({{72, 144}}));
}

// 1e6/(s^2 + 200 s + 1e6): its poles lie far outside the plane, its band from them is
// 100..10000 rad/s and its resonance near 990 rad/s lies beyond the classic 0.1..100.
TExactSystem Resonant()
{
    return {1e6, {{-100, 994.98743710661997}, {-100, -994.98743710661997}}, {}};
}

QTableWidget& ShownMetrics(TZentrixWindow& window)
{
    window.MenuAction(CM_VIEWSYSTEM)->trigger();
    auto* metrics = window.SystemWindow()->findChild<QTableWidget*>("metrics");
    EXPECT_NE(metrics, nullptr);
    return *metrics;
}

// The peak over the band in force, whether the system is the current one or a slot's read from
// its file; references from scipy.signal.freqs.
TEST_F(RangesInForce, TheMetricsPeakIsTakenOverTheBandInForce)
{
    const struct {
        const char* name;
        TExactSystem sys;
        TRanges ranges;
        const char* peak;
        const char* at;
    } cases[] = {
        {"band from the roots", Resonant(), {}, "5.025", "989.9 rad/s"},
        {"band set on a classic system", FirstOrder(), Band(2, 50), "0.4472", "2 rad/s"},
        {"band set beyond the roots'", Resonant(), Band(0.1, 100), "1.01", "100 rad/s"},
    };
    QTableWidget& metrics = ShownMetrics(window);
    for (const auto& c : cases) {
        document.EditExact(QStringLiteral("Set up"), c.sys);
        document.SetRanges(c.ranges);
        const TReadSystem read{TFileFormat::Exact, TSystem(), c.sys, c.ranges};
        document.Recall(1, &read);
        ASSERT_EQ(metrics.columnCount(), 2) << c.name;
        for (const int column : {0, 1}) {
            EXPECT_EQ(metrics.item(kPeakMagnitude, column)->text(), c.peak) << c.name << column;
            EXPECT_EQ(metrics.item(kPeakAt, column)->text(), c.at) << c.name << column;
        }
    }
}

// The classic band comes back with the classic figures once the ranges set are undone.
TEST_F(RangesInForce, UndoingTheRangesGivesTheClassicFiguresBack)
{
    QTableWidget& metrics = ShownMetrics(window);
    Hold(WithRoots({{72, 144}}));
    document.SetRanges(Band(2, 50));
    EXPECT_EQ(metrics.item(kPeakAt, 0)->text(), "2 rad/s");
    window.DoEditUndo();
    EXPECT_EQ(metrics.item(kPeakMagnitude, 0)->text(), "0.995");
    EXPECT_EQ(metrics.item(kPeakAt, 0)->text(), "0.1 rad/s");
}

// The unit alone changes how the band is shown, not the band: s + 1 peaks at the classic band's
// end, 100 rad/s (its roots would give 0.1..10).
TEST_F(RangesInForce, TheUnitAloneKeepsTheClassicBand)
{
    QTableWidget& metrics = ShownMetrics(window);
    Hold(WithRoots({}, {{72, 144}}));
    EXPECT_EQ(metrics.item(kPeakAt, 0)->text(), "100 rad/s");
    TRanges hertz;
    hertz.hertz = true;
    document.SetRanges(hertz);
    EXPECT_EQ(metrics.item(kPeakAt, 0)->text(), "15.92 Hz");
}

// The ends of the Phase window's frequency axis.
std::pair<double, double> PhaseAxisEnds(const TZentrixState& state)
{
    const TPhasePlotAxis axis = PhasePlotAxis(QRect(0, 0, 640, 400), state, {});
    return {axis.omegaMin, axis.omegaMax};
}

// 2/(s + 1) has the band 0.1..10 rad/s from its pole; dragged to 2/(s + 0.5) it would have
// 0.01..10. While the button is held the band stays, in the metrics and the Phase window, and
// the drop takes its own.
TEST_F(RangesInForce, ALiveMoveKeepsTheBandItBeganWithUntilTheDrop)
{
    QTableWidget& metrics = ShownMetrics(window);
    document.EditExact(QStringLiteral("Set up"), {2, {{-1, 0}}, {}});
    EXPECT_EQ(metrics.item(kPeakMagnitude, 0)->text(), "1.99");
    TSplaneWindow& pane = *window.SplaneWindow();
    pane.SetLiveDrag(true);
    pane.WMLButtonDown(72, 144);
    QMouseEvent move(QEvent::MouseMove, QPointF(108, 144), pane.mapToGlobal(QPointF(108, 144)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&pane, &move);
    const QTableWidgetItem* peak = metrics.item(kPeakMagnitude, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peak->foreground().color() == kSlotColor[0]; }))
        << "the drop's metrics come once the pointer rests";
    EXPECT_EQ(peak->text(), "3.922");
    EXPECT_EQ(metrics.item(kPeakAt, 0)->text(), "0.1 rad/s");
    EXPECT_EQ(PhaseAxisEnds(state), std::pair(0.1, 10.0));
    pane.WMButtonUp(108, 144);
    EXPECT_EQ(metrics.item(kPeakMagnitude, 0)->text(), "3.999");
    EXPECT_EQ(metrics.item(kPeakAt, 0)->text(), "0.01 rad/s");
    EXPECT_EQ(PhaseAxisEnds(state), std::pair(0.01, 10.0));
}

// The Phase window takes every curve over the current system's band: a slot's is computed again
// when that band changes, never for a change of the current system within it.
TEST_F(RangesInForce, ThePhasePlotTakesASlotOverTheCurrentBand)
{
    constexpr double kDegrees = 180 / 3.14159265358979323846;
    document.EditExact(QStringLiteral("Set up"), Resonant());
    ShowSlot(1, WithRoots({{72, 144}}));
    TPhaseCache phases;
    const TPhaseResponse& slot = phases.Of(1, PhaseSourceOf(state, 1));
    EXPECT_EQ(slot.Omega[0], 100);
    EXPECT_EQ(slot.Omega[kSamples - 1], 1e4);
    EXPECT_NEAR(slot.PhaseDeg[0], -std::atan(100.0) * kDegrees, 1e-9);

    document.EditExact(QStringLiteral("Set gain"), {2e6, Resonant().poles, {}});
    EXPECT_TRUE(phases.Holds(1, PhaseSourceOf(state, 1))) << "the band stays";
    document.SetRanges(Band(10, 1e5));
    EXPECT_FALSE(phases.Holds(1, PhaseSourceOf(state, 1)));
    const TPhaseResponse& again = phases.Of(1, PhaseSourceOf(state, 1));
    EXPECT_EQ(again.Omega[kSamples - 1], 1e5);
    EXPECT_NEAR(again.PhaseDeg[kSamples - 1], -std::atan(1e5) * kDegrees, 1e-9);
}

// The columns of an exported table by name, each row's values in order.
std::vector<double> CsvColumn(const std::string& csv, int column)
{
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    std::vector<double> values;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string cell;
        for (int c = 0; c <= column; ++c)
            std::getline(cells, cell, ',');
        values.push_back(std::strtod(cell.c_str(), nullptr));
    }
    return values;
}

std::vector<double> JsonArray(const std::string& json, const std::string& name)
{
    const size_t start = json.find("\"" + name + "\": [");
    if (start == std::string::npos)
        return {};
    std::istringstream items(json.substr(json.find('[', start) + 1));
    std::vector<double> values;
    std::string item;
    while (std::getline(items, item, ',')) {
        values.push_back(std::strtod(item.c_str(), nullptr));
        if (item.find(']') != std::string::npos)
            break;
    }
    return values;
}

void ExpectNear(const std::vector<double>& values, const std::vector<double>& expected,
                const char* what)
{
    ASSERT_EQ(values.size(), expected.size()) << what;
    for (size_t k = 0; k < values.size(); ++k)
        EXPECT_NEAR(values[k], expected[k], 1e-12 * std::abs(expected[k]) + 1e-15) << what << k;
}

// A classic system with ranges set is written on the grids in force, in the unit set.
// 1/(s + 1) over 2..50 rad/s and 0..3 s with three samples, references from scipy.signal.
TEST_F(RangesInForce, ExportsWriteTheGridsInForceInTheUnitSet)
{
    Hold(WithRoots({{72, 144}}));
    TRanges ranges = Band(2, 50);
    ranges.tMax = 3;
    ranges.samples = 3;
    ranges.hertz = true;
    document.SetRanges(ranges);
    const std::vector<double> hertz = {0.3183098861837907, 1.5915494309189535, 7.957747154594767};
    const std::vector<double> magnitude = {0.447213595499958, 0.09950371902099892,
                                           0.019996001199600138};
    const std::vector<double> t = {0, 1.5, 3};
    const std::vector<double> step = {0, 0.77686983985157, 0.9502129316321358};

    dialogs.fileAnswers = {Path("out.csv"), Path("out.json")};
    window.MenuAction(CM_EXPORTCSV)->trigger();
    window.MenuAction(CM_EXPORTJSON)->trigger();
    const std::string csv = ReadText(Path("out.csv")), json = ReadText(Path("out.json"));
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "k,frequency_hz,magnitude,magnitude_db,t,response,impulse_weight,phase_deg,"
              "group_delay_s");
    ExpectNear(CsvColumn(csv, 1), hertz, "csv frequency");
    ExpectNear(CsvColumn(csv, 2), magnitude, "csv magnitude");
    ExpectNear(CsvColumn(csv, 4), t, "csv t");
    ExpectNear(CsvColumn(csv, 5), step, "csv response");
    ExpectNear(JsonArray(json, "frequency_hz"), hertz, "json frequency");
    ExpectNear(JsonArray(json, "magnitude"), magnitude, "json magnitude");
    ExpectNear(JsonArray(json, "t"), t, "json t");
    ExpectNear(JsonArray(json, "response"), step, "json response");
}

}  // namespace
