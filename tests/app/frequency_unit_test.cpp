/*
 * Checks that frequencies read in Hz once the document's ranges ask for it, both in the metrics
 * table of the system window and in the readouts. The unit is set through the document rather than
 * a menu item, so the tests also show that what is already open renews its text when the ranges
 * change.
 */
#include "app/readouts.h"
#include "app/system_window.h"
#include "scopes/scope1.h"
#include "support/records.h"
#include "window_fixture.h"

#include <QAction>
#include <QTableWidget>
#include <QTest>

namespace {

using FrequencyUnit = TWindowFixture;

TRanges Hertz()
{
    TRanges ranges;
    ranges.hertz = true;
    return ranges;
}

// Row numbers in the metrics table, so they have to move with its rows.
enum { kPeakAt = 9, kBandwidth = 10 };

// 1/(s + 1): its band ends at 1 rad/s, 0.1592 Hz, and its peak is the grid's lowest frequency,
// 0.1 rad/s. The slot's column takes the unit too, and an undo gives the rad/s back.
TEST_F(FrequencyUnit, TheSystemWindowsMetricsFollowTheUnit)
{
    // The slot and the document get the same pole, column 72 being s = 72/72 - 2 = -1, so one pair
    // of expected texts serves both columns.
    ShowSlot(1, WithRoots({{72, 144}}));
    Hold(WithRoots({{72, 144}}));
    window.MenuAction(CM_VIEWSYSTEM)->trigger();
    auto* metrics = window.SystemWindow()->findChild<QTableWidget*>("metrics");
    ASSERT_NE(metrics, nullptr);
    ASSERT_EQ(metrics->columnCount(), 2);
    const auto expect = [&](const char* peak, const char* bandwidth) {
        for (int column : {0, 1}) {
            EXPECT_EQ(metrics->item(kPeakAt, column)->text(), QString::fromUtf8(peak)) << column;
            EXPECT_EQ(metrics->item(kBandwidth, column)->text(), QString::fromUtf8(bandwidth))
                << column;
        }
    };
    expect("0.1 rad/s", "1 rad/s");
    document.SetRanges(Hertz());
    expect("0.01592 Hz", "0.1592 Hz");
    // Setting the ranges is a step of its own: one undo takes back the unit and leaves the pole.
    window.DoEditUndo();
    expect("0.1 rad/s", "1 rad/s");
}

TEST_F(FrequencyUnit, TheReadoutOfTheMagnitudeGivesHertzAlone)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.MenuAction(CM_VIEWREADOUTS)->trigger();
    const TReadouts& readouts = *window.findChild<TReadouts*>();
    QTest::mouseMove(window.Scope1Window(), {0, 80});
    EXPECT_TRUE(readouts.Text().startsWith("ω 0.100 rad/s (0.0159 Hz)   |H| "))
        << readouts.Text().toStdString();
    // The pointer stays at column 0, where ω is 0.1 and 0.1 / 2π = 0.0159; the change of ranges
    // alone must renew the text.
    document.SetRanges(Hertz());
    EXPECT_TRUE(readouts.Text().startsWith("f 0.0159 Hz   |H| ")) << readouts.Text().toStdString();
}

}  // namespace
