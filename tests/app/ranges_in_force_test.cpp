#include "app/system_window.h"
#include "model/exact.h"
#include "resources/palette.h"
#include "splane/splane.h"
#include "support/records.h"
#include "window_fixture.h"

#include <QAction>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>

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

// 2/(s + 1) has the band 0.1..10 rad/s from its pole; dragged to 2/(s + 0.5) it would have
// 0.01..10. While the button is held the band stays, and the drop takes its own.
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
    pane.WMButtonUp(108, 144);
    EXPECT_EQ(metrics.item(kPeakMagnitude, 0)->text(), "3.999");
    EXPECT_EQ(metrics.item(kPeakAt, 0)->text(), "0.01 rad/s");
}

}  // namespace
