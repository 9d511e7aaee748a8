/*
 * Checks the phase curve, its group delay and its break marks against reference values for three
 * systems. The table feeds one test body, which builds the system, takes its default band,
 * computes the curve on a logarithmic grid and then compares samples, breaks and single-frequency
 * values in turn. The systems share one zero and one resonant pole pair, so the rows differ by a
 * gain sign or an extra pole pair on the axis.
 */
#include "model/exact_engine.h"
#include "model/exact_record.h"
#include "model/ranges.h"
#include "support/case_name.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct TSample {
    int index;
    double phaseDeg, groupDelay;
};

struct TAt {
    double omega, phaseDeg;
};

// A resonance at 2000 rad/s, 1..1e5 rad/s from its roots, far off the classic 0.1..100.
struct TBandCase {
    const char* name;
    double gain;
    double axisPair;  // a pole pair on the jw axis at this frequency, 0 for none
    std::vector<TSample> samples;
    std::vector<TAt> between;  // on the curve's branch
    // Indices i where the curve jumps between samples i - 1 and i. The axis pair at 400 rad/s
    // falls between samples 66 and 67, about 397 and 434 rad/s, hence 67.
    std::vector<int> breaks;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TBandCase.
void PrintTo(const TBandCase& c, std::ostream* out)
{
    *out << c.name;
}

// tests/model/exact_phase_reference.py (scipy.signal.freqs_zpk) prints this table. A negative
// gain starts at -178.9 degrees, not 181.1.
// clang-format off
const TBandCase kReference[] = {
    {"Resonance", 1, 0,
     {{0, 1.1373575873520008, -0.019845303827770496}, {40, 36.60292637129173, -0.012636765299531562}, {66, 79.352474898425967, -0.00014862906007438685}, {67, 79.61140016185665, -9.3700547010865424e-05}, {84, -2.5015746359808939, 0.0033106077874960104}, {86, -52.479594526494381, 0.0010938560879393141}, {127, -89.68473667919001, 5.5071507118767489e-08}},
     {{30, 30.711545197074415}, {2000, 2.8570571446543727}, {5000, -82.408313885656767}},
     {}},
    {"NegativeGain", -2, 0,
     {{0, -178.862642412648, -0.019845303827770496}, {40, -143.39707362870828, -0.012636765299531562}, {66, -100.64752510157403, -0.00014862906007438685}, {67, -100.38859983814335, -9.3700547010865424e-05}, {84, -182.50157463598086, 0.0033106077874960104}, {86, -232.47959452649434, 0.0010938560879393141}, {127, -269.68473667918994, 5.5071507118767489e-08}},
     {{30, -149.28845480292557}, {2000, -177.14294285534564}, {5000, -262.40831388565681}},
     {}},
    {"AxisPair", 1, 400,
     {{0, 1.1373575873520008, -0.019845303827770496}, {40, 36.60292637129173, -0.012636765299531562}, {66, 79.352474898425967, -0.00014862906007438685}, {67, -100.38859983814335, -9.3700547010865424e-05}, {84, -182.50157463598089, 0.0033106077874960104}, {86, -232.4795945264944, 0.0010938560879393141}, {127, -269.68473667919, 5.5071507118767489e-08}},
     {{30, 30.711545197074415}, {2000, -177.14294285534564}, {5000, -262.40831388565675}},
     {67}},
};
// clang-format on

class ExactPhaseOverItsBand : public testing::TestWithParam<TBandCase> {};

TEST_P(ExactPhaseOverItsBand, MatchesScipyOnItsBranchAndBreaksAtAnAxisRoot)
{
    const TBandCase& c = GetParam();
    TExactSystem sys{c.gain, {{-300, 2000}, {-300, -2000}}, {{-50, 0}}};
    // Both halves go in, so the roots stay conjugate. Passing the pole lowers the phase by 180
    // degrees: 79.61 at sample 67 of Resonance becomes -100.39 here.
    if (c.axisPair > 0)
        sys.poles.insert(sys.poles.end(), {{0, c.axisPair}, {0, -c.axisPair}});
    const TViewRanges band = RangesOf(sys, {});
    ASSERT_EQ(band.omegaMin, 1);
    ASSERT_EQ(band.omegaMax, 1e5);

    const TPhaseResponse phase =
        CalcExactPhase(sys, LogFrequencies(band.omegaMin, band.omegaMax, kSamples));
    EXPECT_EQ(phase.Omega[0], 1);
    EXPECT_EQ(phase.Omega[kSamples - 1], 1e5);
    for (const TSample& s : c.samples) {
        SCOPED_TRACE(s.index);
        EXPECT_NEAR(phase.PhaseDeg[s.index], s.phaseDeg, 1e-9);
        // Delays shrink from about 2e-2 to 5.5e-8 along a row, so the tolerance scales with the
        // value; a fixed 1e-9 would be 2 percent of the last one.
        EXPECT_NEAR(phase.GroupDelay[s.index], s.groupDelay, 1e-9 * std::abs(s.groupDelay));
    }
    std::vector<int> breaks;
    for (int i = 1; i < kSamples; ++i) {
        if (phase.BreakBefore[i])
            breaks.push_back(i);
        else
            EXPECT_LT(std::abs(phase.PhaseDeg[i] - phase.PhaseDeg[i - 1]), 90) << i;
    }
    EXPECT_EQ(breaks, c.breaks);
    for (const TAt& at : c.between)
        EXPECT_NEAR(ExactPhaseAt(sys, phase.Omega[0], at.omega).phaseDeg, at.phaseDeg, 1e-9)
            << at.omega;
}

INSTANTIATE_TEST_SUITE_P(Systems, ExactPhaseOverItsBand, testing::ValuesIn(kReference),
                         TCaseName());

}  // namespace
