/*
 * Drives the pane with key presses and checks the roots left in System[0], the updates reported
 * and the pixels drawn. Tab chooses a root, and the arrows or Delete and Backspace then act on it
 * together with its mirror image. Other tests mix in the mouse: a placed root becomes the chosen
 * one, a click removes the mark, and Cancel ends a placement or a move under way without an
 * update.
 */
#include "pane.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The real axis is row 144, so a mirror lies at 288 - y: 288 - 60 = 228. The zero is on the axis
// and stands alone.
const TPoint kPole{100, 60}, kPoleMirror{100, 228}, kZero{200, 144};

struct TKeyCase {
    const char* name;
    TSystem record;
    int tabs;  // Tab presses before the key: 1 chooses the first pole
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<TPoint> poles;
    std::vector<TPoint> zeros;
    int updates;
};

void PrintTo(const TKeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplaneKeys : public testing::TestWithParam<TKeyCase> {};

TEST_P(SplaneKeys, MoveOrDeleteTheChosenRoot)
{
    const TKeyCase& c = GetParam();
    TPaneRig rig(c.record);
    for (int i = 0; i < c.tabs; ++i)
        QTest::keyClick(&rig.pane, Qt::Key_Tab);
    QTest::keyClick(&rig.pane, c.key, c.modifiers);

    EXPECT_EQ(Poles(rig.state.System[0]), c.poles);
    EXPECT_EQ(Zeros(rig.state.System[0]), c.zeros);
    EXPECT_EQ(rig.updates, c.updates);
}

const TSystem kPairAndZero = WithRoots({kPole, kPoleMirror}, {kZero});

// Tab runs through both poles and then the zero, so 3 presses reach the zero and 4 are back at the
// first pole. A Shift step is 10 pixels: 130 + 10 = 140 falls in the band about the axis and the
// pair becomes one root at row 144, while 284 + 10 is held at 288. A real root moved up to 143
// snaps back, so no update is reported.
const TKeyCase kKeyCases[] = {
    {"RightMovesThePair", kPairAndZero, 1, Qt::Key_Right, {}, {{101, 60}, {101, 228}}, {kZero}, 1},
    {"ShiftDownMovesTenPixels",
     kPairAndZero,
     1,
     Qt::Key_Down,
     Qt::ShiftModifier,
     {{100, 70}, {100, 218}},
     {kZero},
     1},
    {"TheMirrorLeadsItsPartner",
     kPairAndZero,
     2,
     Qt::Key_Up,
     {},
     {{100, 227}, {100, 61}},
     {kZero},
     1},
    {"TabWrapsAround", kPairAndZero, 4, Qt::Key_Delete, {}, {}, {kZero}, 1},
    {"IntoTheAxisBandSnapsToOneRealRoot",
     WithRoots({{100, 130}, {100, 158}}),
     1,
     Qt::Key_Down,
     Qt::ShiftModifier,
     {{100, 144}},
     {},
     1},
    {"ARealRootStaysOnTheAxisForOnePixel",
     WithRoots({{50, 144}}),
     1,
     Qt::Key_Up,
     {},
     {{50, 144}},
     {},
     0},
    {"TheEdgeStopsIt",
     WithRoots({{288, 144}}),
     1,
     Qt::Key_Right,
     Qt::ShiftModifier,
     {{288, 144}},
     {},
     0},
    {"TheEdgeStopsAShiftedStepShort",
     WithRoots({{284, 144}}),
     1,
     Qt::Key_Right,
     Qt::ShiftModifier,
     {{288, 144}},
     {},
     1},
    {"DeleteRemovesThePair", kPairAndZero, 1, Qt::Key_Delete, {}, {}, {kZero}, 1},
    {"BackspaceRemovesTheZero",
     kPairAndZero,
     3,
     Qt::Key_Backspace,
     {},
     {kPole, kPoleMirror},
     {},
     1},
    {"NothingChosenNothingMoves",
     kPairAndZero,
     0,
     Qt::Key_Left,
     {},
     {kPole, kPoleMirror},
     {kZero},
     0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SplaneKeys, testing::ValuesIn(kKeyCases), TCaseName());

TEST(SplaneKeys, APlacedRootIsChosenForTheArrows)
{
    TPaneRig rig(TSystem{});
    rig.pane.DoZero();
    // Row 146 snaps to the axis. No Tab is needed afterwards, because placing the root also chose
    // it.
    rig.pane.WMLButtonDown(40, 146);
    QTest::keyClick(&rig.pane, Qt::Key_Left);
    EXPECT_EQ(Zeros(rig.state.System[0]), (std::vector<TPoint>{{39, 144}}));
}

// The mark appears only once the keyboard has chosen, outside the glyph, and a click on the
// pane takes it away again.
TEST(SplaneKeys, TheMarkShowsOnlyAfterTheKeyboardChose)
{
    TPaneRig rig(kPairAndZero);
    rig.pane.DoPole();
    rig.pane.WMLButtonDown(60, 200);
    const QImage classic = PaintPane(rig.state);
    EXPECT_EQ(Grab(rig.pane), classic) << "chosen by the mouse: no mark";

    QTest::keyClick(&rig.pane, Qt::Key_Tab);
    ASSERT_TRUE(rig.pane.Selected());
    const TPoint chosen = rig.state.System[0].PolePos[rig.pane.Selected()->index];
    const QImage marked = Grab(rig.pane);
    int changed = 0;
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x) {
            if (marked.pixel(x, y) == classic.pixel(x, y))
                continue;
            ++changed;
            // A distance of 11.5 is met at chosen - 12 and chosen + 11, the edges of a 24 pixel
            // square: for a root in column 100, columns 88 and 111.
            const bool onOutline =
                (std::abs(x - chosen.x + 0.5) == 11.5 || std::abs(y - chosen.y + 0.5) == 11.5);
            EXPECT_TRUE(onOutline) << x << "," << y;
        }
    }
    EXPECT_GT(changed, 20);

    rig.pane.WMLButtonDown(250, 250);
    EXPECT_EQ(Grab(rig.pane), PaintPane(rig.state));
}

TEST(SplaneKeys, EscapeDropsAnArmedPlacement)
{
    TPaneRig rig(kPairAndZero);
    rig.pane.DoPole();
    rig.pane.Cancel();
    EXPECT_EQ(Mode(rig.pane), 0);
    EXPECT_EQ(rig.pane.PaneCursor().shape(), Qt::ArrowCursor);
    // With the placement still armed this click would add a pole pair; disarmed, it meets no root
    // near (250, 60) and does nothing.
    rig.pane.WMLButtonDown(250, 60);
    EXPECT_TRUE(SameRecord(rig.state.System[0], [] {
        TSystem expected = kPairAndZero;
        expected.CalcGetOutput(1);
        return expected;
    }()));
    EXPECT_EQ(rig.updates, 0);
}

TEST(SplaneKeys, EscapeDuringAMovePutsTheRootBack)
{
    TPaneRig rig(kPairAndZero);
    const TSystem before = rig.state.System[0];
    rig.pane.WMLButtonDown(101, 61);
    ASSERT_TRUE(rig.pane.Dragging());
    rig.pane.Cancel();
    EXPECT_FALSE(rig.pane.Dragging());
    EXPECT_EQ(Mode(rig.pane), 0);
    EXPECT_TRUE(SameRecord(rig.state.System[0], before));
    rig.pane.WMButtonUp(150, 100);
    EXPECT_TRUE(SameRecord(rig.state.System[0], before)) << "the release of a cancelled move";
    EXPECT_EQ(rig.updates, 0);
}

}  // namespace
