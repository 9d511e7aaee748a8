/*
 * Drives the plane chart with real wheel, mouse and key events and checks the map from pixels to
 * values that results. Positions are taken from the chart's current map, so a test that moves the
 * view must read values again afterwards. Zooms and pans are judged by whether the value under the
 * pointer stays with it, and ViewChanged is counted where a step should announce itself.
 */
#include "plane_rig.h"

#include <QSignalSpy>
#include <QWheelEvent>

namespace {

using PlaneView = PlaneChartTest;

void Wheel(QWidget& widget, QPoint at, int delta)
{
    // Qt counts 120 to a wheel notch. The event goes straight to the widget, so the view has
    // changed when this returns.
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

TComplex ValueAt(const TPlaneMap& map, QPoint p)
{
    // Unrounded, unlike the fixture's NamedAt, since the tests compare to 1e-12.
    return map.ToValue({double(p.x()), double(p.y())});
}

bool InView(const TPlaneMap& map, TComplex s)
{
    const TScreenPoint p = map.ToScreen(s);
    return p.x > map.left && p.x < map.left + map.width && p.y > map.top &&
           p.y < map.top + map.height;
}

// Until the user zooms, the view is the reach in force across the plot's shorter side.
TEST_F(PlaneView, FollowsTheReachInForceAndTheSize)
{
    // The spy starts after the fixture has shown the chart, so its count of 2 is the new ranges
    // and the resize.
    QSignalSpy changed(&chart, &TPlaneChart::ViewChanged);
    const TPlaneMap before = chart.Map();
    EXPECT_DOUBLE_EQ(before.view.perPixel, 2 * kPlaneReach / std::min(before.width, before.height));
    EXPECT_GT(before.left, 0);  // the plot area, in the chart's coordinates
    TRanges ranges;
    ranges.planeReach = 5;
    document.SetRanges(ranges);
    const TPlaneMap wide = chart.Map();
    // A reach of 5 runs from -5 to 5, hence 10 across the shorter side.
    EXPECT_DOUBLE_EQ(wide.view.perPixel, 10 / std::min(wide.width, wide.height));
    chart.resize(600, 500);
    const TPlaneMap larger = chart.Map();
    EXPECT_DOUBLE_EQ(larger.view.perPixel, 10 / std::min(larger.width, larger.height));
    EXPECT_EQ(changed.count(), 2);
}

struct TWheelCase {
    int delta;
    // Multiplies the value per pixel, so below 1 zooms in. Notches compound: 240 gives 0.8 * 0.8 =
    // 0.64, and -120 undoes 120, as 1 / 0.8 = 1.25.
    double factor;
};

class PlaneWheel : public PlaneChartTest, public testing::WithParamInterface<TWheelCase> {};

TEST_P(PlaneWheel, ZoomsAboutThePointer)
{
    QSignalSpy changed(&chart, &TPlaneChart::ViewChanged);
    const QPoint at(150, 90);
    const TPlaneMap before = chart.Map();
    Wheel(chart, at, GetParam().delta);
    const TPlaneMap after = chart.Map();
    EXPECT_DOUBLE_EQ(after.view.perPixel, before.view.perPixel * GetParam().factor);
    EXPECT_NEAR(std::abs(ValueAt(after, at) - ValueAt(before, at)), 0, 1e-12);
    EXPECT_EQ(changed.count(), 1);
    // Once zoomed, the view no longer follows the reach.
    TRanges ranges;
    ranges.planeReach = 5;
    document.SetRanges(ranges);
    EXPECT_EQ(chart.Map().view, after.view);
}

INSTANTIATE_TEST_SUITE_P(Notches, PlaneWheel,
                         testing::Values(TWheelCase{120, 0.8}, TWheelCase{-120, 1.25},
                                         TWheelCase{240, 0.64}));

// The middle button, or the left one while Space is held, drags the plane along; no root is
// picked up on the way.
TEST_F(PlaneView, PansWithTheMiddleButtonOrSpace)
{
    const TExactSystem sys = SystemOf({TComplex(-0.5, 0)});
    Hold(sys);
    // The drag starts on the pole itself, where a plain left press could pick it up.
    const QPoint from = PixelOf(-0.5), to = from + QPoint(40, -25);
    const TComplex grabbed = ValueAt(chart.Map(), from);
    Drag(from, to, Qt::MiddleButton);
    EXPECT_NEAR(std::abs(ValueAt(chart.Map(), to) - grabbed), 0, 1e-12);

    // This is the first starting pixel again. The pole moved along with the plane, so the second
    // drag starts on it too.
    const QPoint back = to - QPoint(40, -25);
    QTest::keyPress(&chart, Qt::Key_Space);
    Drag(to, back);
    QTest::keyRelease(&chart, Qt::Key_Space);
    EXPECT_NEAR(std::abs(ValueAt(chart.Map(), back) - grabbed), 0, 1e-12);
    EXPECT_EQ(document.Exact(), sys);
    EXPECT_FALSE(chart.Dragging());
}

TEST_F(PlaneView, FitShowsTheCurrentSystemsAndTheShownSlotsRoots)
{
    Hold(SystemOf({TComplex(-9, 0), TComplex(-4, 7)}, {TComplex(3, 0)}));
    const TExactSystem slot = SystemOf({TComplex(-2, -12)});
    TReadSystem read{TFileFormat::Exact, {}, slot, {}};
    document.Recall(1, &read);
    QSignalSpy changed(&chart, &TPlaneChart::ViewChanged);
    chart.Fit();
    const TPlaneMap map = chart.Map();
    // The conjugates -4 - 7j and -2 + 12j are expected although only their partners were given,
    // and the origin although no root lies there.
    for (const TComplex s : {TComplex(-9, 0), TComplex(-4, 7), TComplex(-4, -7), TComplex(3, 0),
                             TComplex(-2, 12), TComplex(-2, -12), TComplex(0, 0)})
        EXPECT_TRUE(InView(map, s)) << s;
    EXPECT_EQ(changed.count(), 1);
}

// While a root is held the view stays put; once dropped, Fit fits again.
TEST_F(PlaneView, HoldsStillUnderADrag)
{
    Hold(SystemOf({TComplex(-0.5, 0), TComplex(-30, 0)}));
    const TPlaneView before = chart.Map().view;
    Press(PixelOf(-0.5));
    ASSERT_TRUE(chart.Dragging());
    Wheel(chart, QPoint(150, 90), 120);
    chart.Fit();
    EXPECT_EQ(chart.Map().view, before);
    // PixelOf reads the current map, so this hits the pressed pixel only because the view held
    // still.
    Release(PixelOf(-0.5));
    chart.Fit();
    EXPECT_TRUE(InView(chart.Map(), -30));
}

}  // namespace
