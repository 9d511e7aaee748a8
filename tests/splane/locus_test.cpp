/*
 * Checks the root locus drawn in the pane, the cache that holds it and the gain edits made through
 * it. The test system's locus is known in closed form, so pixels and gains can be compared with
 * worked values. Moving a held square changes the gain in rig.state at once, while the document's
 * history gets one step at the release. The drag tests count their steps from the edit that sets
 * the system up.
 */
#include "pane.h"

#include "model/closed_loop.h"
#include "model/geometry.h"
#include "model/locus.h"
#include "state/loop_locus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QRgb kLocusRgb = kLocusColor.rgb();

// G = 1 / ((s + 0.25)(s + 1.25)): the closed loop's poles are -0.75 ± sqrt(0.25 - K), so the
// branches leave the real axis at K = 0.25 along σ = -0.75, the pane's column 90; both poles
// lie on pixels. At K = 0.8125 the squares are at -0.75 ± 0.75j, pixels (90, 90) and (90, 198).
TExactSystem Loop(double k)
{
    return {k, {-0.25, -1.25}, {}};
}
// 0.25 + 0.75² = 0.8125, and 0.75 × 72 pixels puts the squares 54 rows either side of row 144.
constexpr double kK = 0.8125;

// |1 + K·G(s)| at s, G from its poles.
double Residual(const TExactSystem& open, TComplex s)
{
    // The result is zero exactly where s is a closed-loop pole. s must not be an open-loop pole,
    // where a factor s - p is zero.
    TComplex g = open.gain;
    for (const TComplex& p : open.poles)
        g /= s - p;
    for (const TComplex& z : open.zeros)
        g *= s - z;
    return std::abs(1.0 + g);
}

TZentrixState LocusState(bool on)
{
    TZentrixState state;
    state.LoadBitmaps();
    const TExactSystem open = Loop(kK);
    state.Exact[0] = open;
    state.Classic[0] = false;
    // These pixels match the exact poles at 72 pixels to the unit with the origin in column 144:
    // 144 - 0.25 × 72 = 126 and 144 - 1.25 × 72 = 54.
    state.System[0] = WithRoots({{126, 144}, {54, 144}}, {});
    state.Loop.locus = on;
    return state;
}

TEST(SplaneLocus, OffTheLocusLeavesNoPixelOfItsColour)
{
    const QImage before = PaintPane(LocusState(false));
    PaintPane(LocusState(true));
    const QImage after = PaintPane(LocusState(false));
    EXPECT_EQ(after, before);
    EXPECT_EQ(CountIn(after, kLocusRgb, 0, kPlaneSize - 1, 0, kPlaneSize - 1), 0);
}

TEST(SplaneLocus, BranchesLieWhereTheModelPutsThemAndSquaresOnTheClosedLoopPoles)
{
    const TZentrixState state = LocusState(true);
    const QImage image = PaintPane(state);
    const std::optional<TLocus> locus = RootLocus(Loop(1), {});
    ASSERT_TRUE(locus);
    int checked = 0;
    for (const std::vector<TLocusPoint>& branch : locus->branches) {
        // At 72 pixels to the unit, 0.2 clears 14 rows on either side of the axis, where the pole
        // glyphs lie, 1.9 stops short of the pane's edge at 144 / 72 = 2, and 0.1 leaves 7 rows
        // round the squares.
        for (const TLocusPoint& point : branch) {
            // Off the glyphs and the squares, inside the pane.
            if (std::abs(point.s.imag()) < 0.2 || std::abs(point.s.imag()) > 1.9 ||
                std::abs(std::abs(point.s.imag()) - 0.75) < 0.1)
                continue;
            const TPoint pixel = NearestPixel(state.System[0], point.s);
            EXPECT_EQ(Pixel(image, pixel.x, pixel.y), kLocusRgb)
                << "K " << point.k << " at (" << pixel.x << ", " << pixel.y << ")";
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
    const std::vector<TComplex> squares = ClosedLoopPoles(Loop(1), kK);
    ASSERT_EQ(squares.size(), 2u);
    for (const TComplex& s : squares) {
        const TPoint c = NearestPixel(state.System[0], s);
        EXPECT_EQ(CountIn(image, kLocusRgb, c.x - 2, c.x + 2, c.y - 2, c.y + 2), 25)
            << "square at (" << c.x << ", " << c.y << ")";
    }
    // The upper square covers columns 88 to 92 and the branch runs in column 90, so columns 84 to
    // 86 beside it must hold none of the colour.
    EXPECT_EQ(CountIn(image, kLocusRgb, 84, 86, 88, 92), 0) << "the square is 5 pixels wide";
}

// What the cache answers is the locus of what it was asked for, whatever it was asked before:
// the gain aside, which is K and not G.
TEST(LocusCache, AnswersForTheGTheReachAndTheSignAskedFor)
{
    // The order matters: one cache serves all the asks, so a wrong answer would be a leftover from
    // an earlier one. The last ask returns to the first G after the reach and the sign have both
    // been changed.
    const struct {
        const char* name;
        TExactSystem open;
        double reach;
        bool negative;
    } asks[] = {{"G", Loop(1), 2, false},
                {"K alone changed", Loop(7), 2, false},
                {"another G", {1, {-0.5, -1.25}, {}}, 2, false},
                {"another reach", Loop(1), 20, false},
                {"the other sign", Loop(1), 2, true},
                {"G again", Loop(3), 2, false}};
    TLocusCache cache;
    for (const auto& ask : asks) {
        SCOPED_TRACE(ask.name);
        TLocusOptions options;
        options.reach = ask.reach;
        options.negative = ask.negative;
        TExactSystem plant = ask.open;
        // Gain 1 leaves G alone, so the asks with gains 7 and 3 must give the same branches as the
        // ask with 1.
        plant.gain = 1;
        const std::optional<TLocus> expected = RootLocus(plant, options);
        const std::optional<TLocus>& cached = cache.Of(ask.open, ask.reach, ask.negative);
        ASSERT_TRUE(expected && cached);
        ASSERT_EQ(cached->branches.size(), expected->branches.size());
        for (size_t b = 0; b < expected->branches.size(); ++b) {
            ASSERT_EQ(cached->branches[b].size(), expected->branches[b].size());
            EXPECT_EQ(cached->branches[b].back().k, expected->branches[b].back().k);
            EXPECT_EQ(cached->branches[b].back().s, expected->branches[b].back().s);
        }
    }
}

// The pane shown, its document holding the loop with the locus on.
class SplaneLocusDrag : public testing::Test {
protected:
    void SetUp() override
    {
        rig.document.EditExact(QStringLiteral("Set up"), Loop(kK));
        TLoopView loop;
        loop.locus = true;
        rig.document.SetLoopView(loop);
        rig.parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&rig.parent));
        steps = rig.document.History().count();
    }
    void Press(int x, int y) { QTest::mousePress(&rig.pane, Qt::LeftButton, {}, QPoint(x, y)); }
    void Release(int x, int y) { QTest::mouseRelease(&rig.pane, Qt::LeftButton, {}, QPoint(x, y)); }
    void MoveTo(int x, int y)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), rig.pane.mapToGlobal(QPointF(x, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&rig.pane, &move);
    }
    double Gain() const { return rig.state.Exact[0].gain; }
    void ExpectSquaresOnTheLocus() const
    {
        // The squares are worked out from the untouched G and the current gain, then tested
        // against the current record, so the check also fails if a drag altered the open-loop
        // poles.
        const TExactSystem& open = rig.state.Exact[0];
        for (const TComplex& s : ClosedLoopPoles(Loop(1), open.gain))
            EXPECT_LE(Residual(open, s), 1e-9) << "K " << open.gain;
    }

    TPaneRig rig{TSystem()};
    int steps = 0;
};

TEST_F(SplaneLocusDrag, ASquareSlidesAlongItsBranchAndTheReleaseSetsTheGain)
{
    Press(90, 90);
    EXPECT_TRUE(rig.pane.SquareHeld());
    EXPECT_FALSE(rig.pane.Dragging());
    // Row 60 is ω = 84/72 on the branch σ = -0.75: K = 0.25 + ω².
    MoveTo(93, 60);
    // 84 / 72 is 1.1667, squared 1.3611, so K is about 1.611. The pointer is three columns off the
    // branch, which must not change the result.
    const double expected = 0.25 + std::pow(84.0 / 72, 2);
    EXPECT_NEAR(Gain(), expected, 0.01 * expected);
    ExpectSquaresOnTheLocus();
    EXPECT_EQ(rig.document.History().count(), steps) << "a drag held is not yet a step";
    // Down to the break point, where both squares meet on the real axis.
    MoveTo(92, 146);
    // The break point is pixel (90, 144), where K is 0.25. The pointer is two pixels off it each
    // way.
    EXPECT_NEAR(Gain(), 0.25, 0.01);
    ExpectSquaresOnTheLocus();
    MoveTo(90, 60);
    Release(90, 60);
    EXPECT_FALSE(rig.pane.SquareHeld());
    EXPECT_NEAR(rig.document.Exact().gain, expected, 0.01 * expected);
    // Three moves and a release add one step, so the single undo below goes back to the gain
    // before the press.
    EXPECT_EQ(rig.document.History().count(), steps + 1);
    EXPECT_EQ(rig.document.History().undoText(), QStringLiteral("Set gain"));
    EXPECT_EQ(rig.document.Exact().poles, Loop(1).poles);
    rig.document.History().undo();
    EXPECT_EQ(rig.document.Exact().gain, kK);
}

TEST_F(SplaneLocusDrag, EscapePutsTheGainBack)
{
    Press(90, 198);
    // Row 230 is 86 rows below the axis: ω = 86 / 72 = 1.194 and K is about 1.68, above the 0.8125
    // at the press.
    MoveTo(90, 230);
    EXPECT_GT(Gain(), kK);
    rig.pane.Cancel();
    EXPECT_FALSE(rig.pane.SquareHeld());
    EXPECT_EQ(Gain(), kK);
    Release(90, 230);
    EXPECT_EQ(rig.document.Exact().gain, kK);
    EXPECT_EQ(rig.document.History().count(), steps);
}

TEST_F(SplaneLocusDrag, APressOnAPoleThatIsNoSquareStillMovesThePole)
{
    Press(126, 144);
    EXPECT_FALSE(rig.pane.SquareHeld());
    EXPECT_TRUE(rig.pane.Dragging());
    Release(120, 144);
    EXPECT_EQ(rig.document.History().undoText(), QStringLiteral("Move Pole"));
    EXPECT_EQ(rig.document.Exact().gain, kK) << "moving an open-loop pole keeps K";
}

TEST_F(SplaneLocusDrag, UpAndDownStepTheGainUntilARootIsChosenWithTab)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double factor;
    } cases[] = {{Qt::Key_Up, Qt::NoModifier, 1.1},
                 {Qt::Key_Down, Qt::NoModifier, 1 / 1.1},
                 {Qt::Key_Up, Qt::ShiftModifier, 2},
                 {Qt::Key_Down, Qt::ShiftModifier, 0.5}};
    for (const auto& c : cases) {
        const double before = rig.document.Exact().gain;
        QTest::keyClick(&rig.pane, c.key, c.modifiers);
        EXPECT_DOUBLE_EQ(rig.document.Exact().gain, before * c.factor);
        EXPECT_EQ(rig.document.History().undoText(), QStringLiteral("Set gain"));
    }
    const double gain = rig.document.Exact().gain;
    // From here Up belongs to the chosen root. The undo text was "Set gain" until now, so "Move
    // Pole" shows that the key moved the root and left K alone.
    QTest::keyClick(&rig.pane, Qt::Key_Tab);
    QTest::keyClick(&rig.pane, Qt::Key_Up, Qt::ShiftModifier);  // ten rows: beyond the snap
    EXPECT_EQ(rig.document.Exact().gain, gain);
    EXPECT_EQ(rig.document.History().undoText(), QStringLiteral("Move Pole"));
}

}  // namespace
