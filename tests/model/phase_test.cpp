/*
 * Checks the phase and group delay that CalcPhase gives over the frequency grid, and that PhaseAt
 * gives at one frequency, against reference numbers and cases with a closed form. Systems are
 * built from roots in pixels: 72 pixels make one unit, (144, 144) is the origin and y grows
 * downwards. PhaseAt takes the Offset of a CalcPhase on the same system, so the grid is computed
 * first.
 */
#include "model/phase.h"
#include "support/case_name.h"
#include "support/records.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct TSample {
    int index;
    double phaseDeg;
    double groupDelay;
};

// Both members of a conjugate pair are listed: {108, 36} and {108, 252} are -0.5 +- 1.5j, since
// (108 - 144) / 72 = -0.5 and (144 - 36) / 72 = 1.5.
struct TPhaseCase {
    const char* name;
    std::vector<TPoint> poles;
    std::vector<TPoint> zeros;
    std::vector<TSample> samples;
};

void PrintTo(const TPhaseCase& c, std::ostream* out)
{
    *out << c.name;
}

// numpy's unwrap of scipy.signal.freqs_zpk, and the group delay from the derivative of log H,
// on the grid (tests/model/phase_reference.py prints this table).
const TPhaseCase kReference[] = {
    {"UnderdampedPair",
     {{108, 36}, {108, 252}},
     {},
     {{0, -2.2997994562998345, 0.40418028707708975},
      {21, -7.4336639551183108, 0.44286316795620317},
      {42, -32.599157088909756, 1.0427079898280627},
      {63, -156.17915301766388, 0.20617646809583332},
      {84, -173.91768688764205, 0.011528695324075305},
      {105, -178.09962734152583, 0.0011027070646567429},
      {127, -179.4269180413786, 0.00010006501975383779}}},
    {"AllPassRealPair",
     {{72, 144}},
     {{216, 144}},
     {{0, 168.57881355593665, 1.9801980192176782},
      {21, 145.20072950719066, 1.8211564755648693},
      {42, 91.038749638592421, 1.0181286081667187},
      {63, 36.002711811854461, 0.19101082643396267},
      {84, 11.839989915972154, 0.021275578835782967},
      {105, 3.7903494282840064, 0.0021873830670806871},
      {127, 1.1458773953669721, 0.0001999800019998}}},
    {"MixedHalfPlanes",
     {{100, 60}, {100, 228}, {180, 100}, {180, 188}, {130, 144}},
     {{60, 144}, {200, 30}, {200, 258}},
     {{0, -19.98337950865854, 2.7933704852377801},
      {21, -34.686732294573844, 0.0299635259597546},
      {42, -22.304603134278363, 0.75787088583798268},
      {63, -153.4231922492018, 0.29174833398925137},
      {84, -174.86932606131791, 0.010547631956248046},
      {105, -178.46168868585147, 0.00090121579445669327},
      {127, -179.53814500460621, 8.0715610641534288e-05}}},
    {"Integrator",
     {{144, 144}},
     {{36, 144}},
     {{0, -86.185925109043254, -0.66371681407176863},
      {21, -78.199718686932002, -0.63878626607308642},
      {42, -56.787691669462134, -0.46665176263268687},
      {63, -25.985473935012482, -0.12797967959642964},
      {84, -8.8408882448326249, -0.015747288700464372},
      {105, -2.8414674836763893, -0.0016382975600968933},
      {127, -0.85937224364468079, -0.00014996625759204179}}},
};

class PhaseReference : public testing::TestWithParam<TPhaseCase> {};

TEST_P(PhaseReference, MatchesOnTheGrid)
{
    const TPhaseCase& c = GetParam();
    const TPhaseResponse phase = CalcPhase(WithRoots(c.poles, c.zeros));
    for (const TSample& s : c.samples) {
        SCOPED_TRACE(s.index);
        EXPECT_NEAR(phase.PhaseDeg[s.index], s.phaseDeg, 1e-6);
        // The tolerance is relative because delays fall from about 2.8 to 8e-5 within one case. It
        // takes the magnitude because Integrator's delays are negative, and a negative tolerance
        // could not be met.
        EXPECT_NEAR(phase.GroupDelay[s.index], s.groupDelay, 1e-9 * std::fabs(s.groupDelay));
        EXPECT_FALSE(phase.BreakBefore[s.index]);
    }
    // The table holds seven samples per case; this covers the steps between them. A leftover wrap
    // would show as a step near 360 degrees, a lost sign as one near 180.
    for (int i = 1; i < kSamples; ++i)
        EXPECT_LT(std::fabs(phase.PhaseDeg[i] - phase.PhaseDeg[i - 1]), 90.0) << i;
}

INSTANTIATE_TEST_SUITE_P(Systems, PhaseReference, testing::ValuesIn(kReference), TCaseName());

// A zero pair on the axis at w = 1: the phase steps from 0 to 180 degrees there, a break in the
// curve; away from it the pair adds no delay.
TEST(Phase, ARootOnTheAxisGivesATrueJumpAtItsFrequency)
{
    // The zeros are at +-1j, so their factors multiply to 1 - w^2: real and positive below w = 1,
    // negative above.
    const TSystem sys = WithRoots({}, {{144, 72}, {144, 216}});
    const TPhaseResponse phase = CalcPhase(sys);
    int breaks = 0;
    for (int i = 0; i < kSamples; ++i) {
        SCOPED_TRACE(i);
        const bool above = sys.FreqVector[i] >= 1.0f;
        EXPECT_NEAR(phase.PhaseDeg[i], above ? 180.0 : 0.0, 1e-9);
        EXPECT_EQ(phase.GroupDelay[i], 0.0);
        if (phase.BreakBefore[i]) {
            ++breaks;
            // The order matters: a break flagged at sample 0, below w = 1, fails on the first
            // operand without reading index -1.
            EXPECT_TRUE(above && sys.FreqVector[i - 1] < 1.0f);
        }
    }
    // The loop alone would also pass with no break flagged.
    EXPECT_EQ(breaks, 1);
}

// Between grid frequencies the value is exact for that frequency, on the grid's branch.
TEST(Phase, AtAnyFrequencyOnTheGridsBranch)
{
    const TSystem sys = WithRoots({{108, 36}, {108, 252}});
    const TPhaseResponse grid = CalcPhase(sys);
    // At a grid frequency the results must equal the stored doubles exactly, so both routes have
    // to round alike.
    const TPhasePoint onGrid = PhaseAt(sys, sys.FreqVector[42], grid.Offset);
    EXPECT_EQ(onGrid.phaseDeg, grid.PhaseDeg[42]);
    EXPECT_EQ(onGrid.groupDelay, grid.GroupDelay[42]);
    // The denominator is s^2 + s + 2.5, so at 1.5 the phase is -atan2(1.5, 0.25) = -80.54 degrees
    // and the delay (2.5 + 2.25) / (0.25^2 + 1.5^2) = 2.054.
    const TPhasePoint between = PhaseAt(sys, 1.5, grid.Offset);
    EXPECT_NEAR(between.phaseDeg, -80.53767779197439, 1e-9);  // scipy at 1.5 rad/s
    EXPECT_NEAR(between.groupDelay, 2.054054054054054, 1e-12);
}

TEST(Phase, TheEmptySystemHasNone)
{
    const TPhaseResponse phase = CalcPhase(TSystem());
    for (int i = 0; i < kSamples; ++i) {
        EXPECT_EQ(phase.PhaseDeg[i], 0.0);
        EXPECT_EQ(phase.GroupDelay[i], 0.0);
    }
}

}  // namespace
