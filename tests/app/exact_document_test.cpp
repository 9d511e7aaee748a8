#include "model/exact_record.h"
#include "model/geometry.h"
#include "panes/paint.h"
#include "platform/dc.h"
#include "splane/splane.h"
#include "state/derived.h"
#include "support/records.h"
#include "window_fixture.h"

#include <QFontMetrics>
#include <QMenu>
#include <cmath>

namespace {

using ExactDocument = TWindowFixture;

TExactSystem Plant()
{
    return {10, {{0, 0}, {-5, 0}, {-7, 0}}, {}};
}

TEST_F(ExactDocument, UndoAndRedoRestoreTheRootsAndTheGainExactly)
{
    const TExactSystem near{3, {{-0.3001, 0.2}, {-0.3001, -0.2}, {-1.0004, 0}}, {{0.1, 0}}};
    document.EditExact(QStringLiteral("Place Pole"), near);
    TExactSystem scaled = near;
    scaled.gain = -2.5;
    document.EditExact(QStringLiteral("Set gain"), scaled);
    ASSERT_EQ(document.History().undoText(), "Set gain");

    document.History().undo();
    EXPECT_EQ(document.Exact(), near);
    EXPECT_EQ(state.Exact[0], near);
    document.History().undo();
    EXPECT_EQ(document.Exact(), TExactSystem{});
    EXPECT_TRUE(document.Classic());
    document.History().redo();
    document.History().redo();
    EXPECT_EQ(document.Exact(), scaled);
    EXPECT_FALSE(state.Classic[0]);
}

// The pane draws each root at its nearest pixel; what the mouse moves lands on the grid, the
// rest keeps its value.
TEST_F(ExactDocument, AMoveInThePaneKeepsTheRootsItDidNotMove)
{
    document.EditExact(QStringLiteral("Set up"), {3, {{-0.3001, 0}, {-1.0004, 0}}, {}});
    EXPECT_EQ(Poles(state.System[0]), (std::vector<TPoint>{{122, 144}, {72, 144}}));
    TSplaneWindow& pane = *window.SplaneWindow();
    pane.WMLButtonDown(72, 144);
    pane.WMButtonUp(100, 144);
    const TExactSystem moved{3, {{-0.3001, 0}, ValueAt(TSystem(), {100, 144})}, {}};
    EXPECT_EQ(document.Exact(), moved);
    document.History().undo();
    EXPECT_EQ(document.Exact().poles[1], TComplex(-1.0004, 0));
}

TEST_F(ExactDocument, ASystemTypedOnTheGridIsTheClassicRecord)
{
    document.EditExact(QStringLiteral("Set up"),
                       {1, {{-1, 0}, {-0.5, 0.25}, {-0.5, -0.25}}, {{0.5, 0}}});
    TSystem classic = WithRoots({{72, 144}, {108, 126}, {108, 162}}, {{180, 144}});
    classic.CalcGetOutput(state.ShowStep);
    EXPECT_TRUE(document.Classic());
    EXPECT_TRUE(SameRecord(state.System[0], classic));
}

// Beyond the plane the pane cannot show the system: it says so, and a press changes nothing.
TEST_F(ExactDocument, RootsOutsideThePlaneAreANoteAndTheMouseEditsNothing)
{
    const QImage empty = PaintImage(kSplaneRect.size(), [&](TDC& dc) { PaintSplane(dc, state); });
    document.EditExact(QStringLiteral("Set up"), Plant());
    EXPECT_FALSE(state.PlaneShows(0));
    const QImage note = PaintImage(kSplaneRect.size(), [&](TDC& dc) { PaintSplane(dc, state); });
    const int noteBottom = 2 + QFontMetrics(SystemFont()).height();
    EXPECT_NE(note.copy(0, 0, kPlaneSize, noteBottom), empty.copy(0, 0, kPlaneSize, noteBottom));
    EXPECT_EQ(note.copy(0, noteBottom, kPlaneSize, kPlaneSize - noteBottom),
              empty.copy(0, noteBottom, kPlaneSize, kPlaneSize - noteBottom))
        << "no root drawn where it is not";

    TSplaneWindow& pane = *window.SplaneWindow();
    const int steps = document.History().count();
    pane.WMLButtonDown(144, 144);  // the pole drawn at the origin's pixel, were it drawn
    pane.WMButtonUp(100, 100);
    pane.DoPole();
    pane.WMLButtonDown(60, 144);
    EXPECT_EQ(document.History().count(), steps);
    EXPECT_EQ(document.Exact(), Plant());
}

// 3 (s + 1) / (s + 50), its pole far off the plane: |H| = 3 sqrt(w^2 + 1) / sqrt(w^2 + 2500),
// the step 0.06 + 2.94 exp(-50 t), the impulse response 3 delta(t) - 147 exp(-50 t).
TEST_F(ExactDocument, ThePlotsShowTheTrueResponsesWithTheGain)
{
    document.EditExact(QStringLiteral("Set up"), {3, {{-50, 0}}, {{-1, 0}}});
    const TSystem& shown = state.System[0];
    for (const int i : {0, 64, 127}) {
        const double w = shown.FreqVector[i];
        EXPECT_NEAR(shown.MagVector[i], 3 * std::sqrt(w * w + 1) / std::sqrt(w * w + 2500), 1e-6)
            << w;
    }
    const auto t = [](int k) { return k * double(kSampleTime); };
    EXPECT_EQ(shown.NumQuotient, 0);
    for (const int k : {0, 1, 5})
        EXPECT_NEAR(shown.OutputVector[k], 0.06 + 2.94 * std::exp(-50 * t(k)), 1e-6) << k;

    window.DoInputImpulse();
    ASSERT_EQ(shown.NumQuotient, 1);
    EXPECT_NEAR(shown.QuotientCoef[0], 3, 1e-6);
    for (const int k : {0, 1, 5})
        EXPECT_NEAR(shown.OutputVector[k], -147 * std::exp(-50 * t(k)), 1e-4) << k;
}

// -2 / (s + 50): the phase 180° - atan(w / 50), the group delay 50 / (2500 + w^2). The same
// record shows +2 / (s + 50), whose phase the cache must not give back.
TEST_F(ExactDocument, ThePhaseIsTheExactSystemsWithTheGainsSign)
{
    constexpr double kDegrees = 180 / 3.14159265358979323846;
    document.EditExact(QStringLiteral("Set up"), {-2, {{-50, 0}}, {}});
    TPhaseCache phases;
    const TPhaseResponse& negative = phases.Of(0, SourceOf(state, 0));
    for (const int i : {0, 64, 127}) {
        const double w = negative.Omega[i];
        EXPECT_NEAR(negative.PhaseDeg[i], 180 - std::atan(w / 50) * kDegrees, 1e-9) << w;
        EXPECT_NEAR(negative.GroupDelay[i], 50 / (2500 + w * w), 1e-12) << w;
    }
    EXPECT_NEAR(ExactPhaseAt(state.Exact[0], negative.Omega[0], 1).phaseDeg,
                180 - std::atan(1.0 / 50) * kDegrees, 1e-9);

    document.EditExact(QStringLiteral("Set gain"), {2, {{-50, 0}}, {}});
    const TPhaseResponse& positive = phases.Of(0, SourceOf(state, 0));
    const double w = positive.Omega[0];
    EXPECT_NEAR(positive.PhaseDeg[0], -std::atan(w / 50) * kDegrees, 1e-9);
}

// Greyed where the DC gain is infinite or 0; else a step to a DC gain of 1.
TEST_F(ExactDocument, NormaliseDividesTheGainByAFiniteNonZeroDcGain)
{
    const struct {
        TExactSystem sys;
        bool enabled;
        double gain;  // after the command
    } cases[] = {
        {{3, {{-50, 0}}, {{-1, 0}}}, true, 50},  // H(0) = 3 / 50
        {{1, {{-0.5, 0}}, {}}, true, 0.5},       // classic: H(0) = 2
        {Plant(), false, 10},                    // a pole at the origin
        {{2, {{-1, 0}}, {{0, 0}}}, false, 2},    // a zero at the origin
    };
    QAction* normalise = window.MenuAction(CM_VIEWNORMALISE);
    ASSERT_NE(normalise, nullptr);
    auto* view = qobject_cast<QMenu*>(normalise->parent());
    ASSERT_NE(view, nullptr);
    for (const auto& c : cases) {
        document.EditExact(QStringLiteral("Set up"), c.sys);
        emit view->aboutToShow();
        EXPECT_EQ(normalise->isEnabled(), c.enabled) << c.gain;
        window.DoViewNormalise();
        EXPECT_NEAR(document.Exact().gain, c.gain, 1e-12 * c.gain);
        EXPECT_EQ(document.History().undoText(), c.enabled ? "Normalise DC gain" : "Set up");
    }
}

}  // namespace
