/*
 * Checks the live option of a drag, in which the pane and both scopes show a preview as the
 * pointer moves. The expected pictures come from a separate state built by a plain delete and
 * create, so a preview that depended on earlier positions would differ. The release must leave the
 * same record as a drag without the option, and Cancel must bring back the pictures from before
 * the press.
 */
#include "pane.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

const TSystem kRoots = WithRoots({{100, 60}, {100, 228}, {30, 144}}, {{200, 144}});

void MoveTo(QWidget& pane, int x, int y)
{
    // The move reports the left button as held and is handled before sendEvent returns, so the
    // state can be read straight after.
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), pane.mapToGlobal(QPointF(x, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&pane, &move);
}

// The three panes of a state, as the window paints them.
std::vector<QImage> Panes(const TZentrixState& state)
{
    return {PaintPane(state),
            PaintImage(kScope1Rect.size(), [&](TDC& dc) { PaintScope1(dc, state); }),
            PaintImage(kScope2Rect.size(), [&](TDC& dc) { PaintScope2(dc, state); })};
}

// The state a drop at (x, y) gives without a drag: the picked-up pair placed there.
std::vector<QImage> DroppedAt(int x, int y)
{
    TZentrixState state;
    TSystem system = kRoots;
    system.DeletePole(100, 60);
    // Outside the allowed area nothing is created, and the pair deleted above stays out.
    if (system.AreaOK(x, y))
        system.CreatePole(x, y);
    LoadState(state, system);
    state.System[0].CalcGetOutput(state.ShowStep);
    return Panes(state);
}

TEST(SplaneLiveDrag, EveryPointerPositionShowsTheSystemAsDroppedThere)
{
    TPaneRig rig(kRoots);
    rig.pane.SetLiveDrag(true);
    rig.pane.WMLButtonDown(101, 61);
    const struct {
        const char* name;
        int x, y;
    } positions[] = {{"off the axis", 150, 100},
                     {"into the axis band", 220, 141},
                     {"onto the real pole", 32, 146},
                     {"outside: without the pair", 300, 50}};
    // One drag runs through all four positions without a release, so each preview starts from what
    // the one before it left.
    for (const auto& p : positions) {
        SCOPED_TRACE(p.name);
        MoveTo(rig.pane, p.x, p.y);
        EXPECT_EQ(Panes(rig.state), DroppedAt(p.x, p.y));
        EXPECT_EQ(Grab(rig.pane), DroppedAt(p.x, p.y)[0]) << "the glyphs follow the pointer";
    }
    EXPECT_EQ(rig.updates, 0) << "previews are no edits";
    EXPECT_GE(rig.previews, 4);
}

TEST(SplaneLiveDrag, TheReleaseGivesTheClassicRecordBitForBit)
{
    TPaneRig live(kRoots), classic(kRoots);
    live.pane.SetLiveDrag(true);
    for (TPaneRig* rig : {&live, &classic}) {
        rig->pane.WMLButtonDown(101, 61);
        MoveTo(rig->pane, 250, 30);
        MoveTo(rig->pane, 40, 200);
        rig->pane.WMButtonUp(160, 90);
    }
    EXPECT_TRUE(SameRecord(live.state.System[0], classic.state.System[0]));
    EXPECT_EQ(live.updates, 1);
    EXPECT_EQ(classic.previews, 0) << "without the option a move is the classic one";
}

TEST(SplaneLiveDrag, EscapeRestoresThePanesOfTheSystemBeforeThePress)
{
    TPaneRig rig(kRoots);
    rig.pane.SetLiveDrag(true);
    const std::vector<QImage> before = Panes(rig.state);
    rig.pane.WMLButtonDown(101, 61);
    MoveTo(rig.pane, 150, 100);
    rig.pane.Cancel();
    EXPECT_EQ(Panes(rig.state), before);
    EXPECT_EQ(rig.updates, 0);
}

}  // namespace
