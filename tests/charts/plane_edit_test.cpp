/*
 * Drives the plane chart with synthetic mouse events and checks what a gesture leaves in the
 * document: the exact roots, the name of the last undo step and the number of steps. A test puts a
 * system in place with Hold, finds a value's pixel with PixelOf, then presses, moves or releases
 * there. Values expected at the pointer come back from the pixel through NamedAt. Conjugate pairs
 * are two neighbouring entries, lower member first.
 */
#include "plane_rig.h"

#include <QSignalSpy>
#include <vector>

namespace {

using PlaneEdit = PlaneChartTest;

// DoPole only arms the chart; the press that follows places the root and disarms it. Off the real
// axis that one press adds two poles.
TEST_F(PlaneEdit, PlacesAPoleAtTheShortValueUnderThePointer)
{
    Hold({});
    const QPoint at = PixelOf({-0.7341, 0.4567});
    chart.DoPole();
    ASSERT_TRUE(chart.Armed());
    Press(at);
    EXPECT_FALSE(chart.Armed());
    const TComplex s = NamedAt(at);
    ASSERT_EQ(document.Exact().poles.size(), 2u);
    EXPECT_EQ(document.Exact().poles[1], s);
    EXPECT_EQ(document.Exact().poles[0], std::conj(s));
    EXPECT_LE(QString::number(s.real()).size(), 6) << s;  // "-0.734", not every digit
    EXPECT_LE(std::abs(s - chart.Map().ToValue({double(at.x()), double(at.y())})),
              chart.Map().view.perPixel);
    EXPECT_EQ(LastStep(), QStringLiteral("Place Pole"));
}

struct TAxisCase {
    int rows;  // from the real axis, downwards
    bool snaps;
};

class PlaneAxisSnap : public PlaneChartTest, public testing::WithParamInterface<TAxisCase> {};

TEST_P(PlaneAxisSnap, LandsOnTheRealAxisWithinFiveRows)
{
    Hold({});
    const QPoint axis = PixelOf({-0.61, 0});
    chart.DoZero();
    Press(axis + QPoint(0, GetParam().rows));
    const std::vector<TComplex>& zeros = document.Exact().zeros;
    // A snapped root is real and stands alone; six rows away it stays complex and brings its
    // conjugate, so the size tells the two cases apart.
    ASSERT_EQ(zeros.size(), GetParam().snaps ? 1u : 2u);
    if (GetParam().snaps) {
        EXPECT_EQ(zeros[0].imag(), 0);
    }
    EXPECT_EQ(LastStep(), QStringLiteral("Place Zero"));
}

INSTANTIATE_TEST_SUITE_P(Rows, PlaneAxisSnap,
                         testing::Values(TAxisCase{5, true}, TAxisCase{-5, true},
                                         TAxisCase{6, false}, TAxisCase{-6, false}));

// A new root within three pixels of one of its own kind takes that root's value exactly.
TEST_F(PlaneEdit, SnapsOntoARootOfTheSameKindOnly)
{
    // More digits than a shortened value carries, so the equality below can only come from copying
    // the existing root.
    const TComplex pole(-0.5123456789, 0.8765432101);
    Hold(SystemOf({pole}, {TComplex(0.4321987, 0.6)}));
    chart.DoPole();
    // Three columns and three rows make about 4.24 pixels in a straight line, farther than the 4
    // columns that fail below: the reach counts per axis.
    Press(PixelOf(pole) + QPoint(3, -3));
    ASSERT_EQ(document.Exact().poles.size(), 4u);
    EXPECT_EQ(document.Exact().poles[3], pole);

    chart.DoPole();
    Press(PixelOf(pole) + QPoint(4, 0));
    ASSERT_EQ(document.Exact().poles.size(), 6u);
    EXPECT_NE(document.Exact().poles[5], pole);

    chart.DoPole();
    const TComplex zero(0.4321987, 0.6);
    Press(PixelOf(zero) + QPoint(1, 1));
    EXPECT_NE(document.Exact().poles.back(), zero);
}

TEST_F(PlaneEdit, RefusesToArmAtTheLimit)
{
    // Seven already refuses, although a later test holds eight: one placement may add a pair, and
    // 7 + 2 is 9.
    const std::vector<TComplex> seven{-0.1, -0.2, -0.3, -0.4, -0.5, -0.6, -0.7};
    Hold(SystemOf(seven, seven));
    chart.DoPole();
    chart.DoZero();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Limit of number of poles exceeded"));
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("Limit of number of zeros exceeded"));
    EXPECT_EQ(dialogs.messages[1].caption, QStringLiteral("Error"));
    EXPECT_FALSE(chart.Armed());
}

// The pair moves as one: both members take the value where the upper one is dropped.
TEST_F(PlaneEdit, MovesAPairToTheValueWhereItIsDropped)
{
    const TComplex upper(-1.2345678, 0.9876543);
    Hold(SystemOf({upper, TComplex(-0.25, 0)}));
    const QPoint to = PixelOf({-0.4, 1.3});
    Press(PixelOf(upper));
    EXPECT_TRUE(chart.Dragging());
    MoveTo(to);
    EXPECT_FALSE(document.Previewing());  // without the live view the document waits
    Release(to);
    EXPECT_FALSE(chart.Dragging());
    const TComplex s = NamedAt(to);
    const std::vector<TComplex> expected{-0.25, std::conj(s), s};
    EXPECT_EQ(document.Exact().poles, expected);
    EXPECT_EQ(LastStep(), QStringLiteral("Move Pole"));
}

// A click that does not move a root leaves it exact and in its place: no step.
TEST_F(PlaneEdit, AClickOnARootChangesNothing)
{
    const TExactSystem sys = SystemOf({TComplex(-1.2345678, 0.9876543), TComplex(-0.25, 0)});
    Hold(sys);
    const int steps = document.History().count();
    // One pixel off the root on purpose: were the pointer's value taken on release, the comparison
    // with sys would fail.
    const QPoint at = PixelOf(sys.poles[1]) + QPoint(1, -1);
    Press(at);
    Release(at);
    EXPECT_EQ(document.Exact(), sys);
    EXPECT_EQ(document.History().count(), steps);
}

TEST_F(PlaneEdit, DropsOutsideThePlotDeleteTheRoot)
{
    Hold(SystemOf({}, {TComplex(-0.5, 0.5), TComplex(-0.75, 0)}));
    Press(PixelOf({-0.5, -0.5}));  // the lower member takes its partner along
    MoveTo(QPoint(2, 2));
    Release(QPoint(2, 2));
    EXPECT_EQ(document.Exact().zeros, std::vector<TComplex>{-0.75});
    EXPECT_EQ(LastStep(), QStringLiteral("Delete Zero"));
}

TEST_F(PlaneEdit, ADropWithNoRoomForThePairPutsTheRootBack)
{
    // Lifting -0.4 off the axis would turn one entry into two, 8 - 1 + 2 = 9, so the drop is
    // refused and PairRefused is emitted once.
    const TExactSystem eight = SystemOf({-0.1, -0.25, -0.4, -0.55, -0.7, -0.85, -1.0, -1.15});
    Hold(eight);
    QSignalSpy refused(&chart, &TPlaneChart::PairRefused);
    Drag(PixelOf(-0.4), PixelOf({-0.4, 1}));
    EXPECT_EQ(document.Exact(), eight);
    ASSERT_EQ(refused.count(), 1);
    EXPECT_TRUE(refused[0][0].toBool());
}

TEST_F(PlaneEdit, LiveDragPreviewsAndCancelPutsTheRootBack)
{
    const TExactSystem sys = SystemOf({TComplex(-0.5, 0)});
    Hold(sys);
    const int steps = document.History().count();
    chart.SetLiveDrag(true);
    Press(PixelOf(-0.5));
    MoveTo(PixelOf({-1, 0.5}));
    EXPECT_TRUE(document.Previewing());
    // The real pole has left the axis, so the preview holds a pair where there was one root.
    EXPECT_EQ(document.State().Exact[0].poles.size(), 2u);
    chart.Cancel();
    EXPECT_FALSE(chart.Dragging());
    EXPECT_FALSE(document.Previewing());
    EXPECT_EQ(document.State().Exact[0], sys);
    // The button is still down after Cancel; its late release must neither move the root nor add a
    // step.
    Release(PixelOf({-1, 0.5}));
    EXPECT_EQ(document.Exact(), sys);
    EXPECT_EQ(document.History().count(), steps);
}

// Another window's press ends the move as in the classic pane.
TEST_F(PlaneEdit, ThePressOfAnotherWidgetEndsTheMove)
{
    const TExactSystem sys = SystemOf({TComplex(-0.5, 0)});
    Hold(sys);
    QWidget other;
    other.resize(50, 50);
    other.show();
    Press(PixelOf(-0.5));
    ASSERT_TRUE(chart.Dragging());
    QTest::mousePress(&other, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(chart.Dragging());
    EXPECT_EQ(document.Exact(), sys);
}

// RootDoubleClicked carries whether the root is a pole and its index in the list of its own kind.
// The poles are stored as -0.5, -1 - 1j, -1 + 1j, so the upper member is entry 2, while the only
// zero is entry 0.
TEST_F(PlaneEdit, ADoubleClickNamesTheEntryUnderThePointer)
{
    const TExactSystem sys = SystemOf({TComplex(-0.5, 0), TComplex(-1, 1)}, {TComplex(-0.3, 0)});
    Hold(sys);
    QSignalSpy clicked(&chart, &TPlaneChart::RootDoubleClicked);
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, PixelOf({-1, 1}));
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, PixelOf(-0.3));
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_TRUE(clicked[0][0].toBool());
    EXPECT_EQ(clicked[0][1].toInt(), 2);  // after the lower member, as pairs are stored
    EXPECT_FALSE(clicked[1][0].toBool());
    EXPECT_EQ(clicked[1][1].toInt(), 0);
    EXPECT_EQ(document.Exact(), sys);
}

}  // namespace
