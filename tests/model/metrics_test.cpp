#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "model/metrics.h"
#include "model/placement.h"
#include "model/step_modes.h"
#include "support/case_name.h"
#include "support/records.h"

namespace {

constexpr std::optional<double> kNone;
constexpr double kInfinite = std::numeric_limits<double>::infinity();
using Stability = TStabilityKind;

// Reference values from scipy.signal (tests/model/metrics_reference.py) or, where marked, by
// hand from the closed form.
struct Figures {
    Stability stability;
    double dcGain;
    std::optional<double> finalValue, riseTime, peak, peakTime, overshoot, settling;
    double peakMagnitude, peakFrequency;
    std::optional<double> bandwidth;
    std::vector<double> impulses;
};

struct MetricsCase {
    const char* name;
    std::vector<TPoint> poles, zeros;
    Figures expected;
};

// clang-format off
const MetricsCase kCases[] = {
    {"Underdamped", {{108, 252}, {108, 36}}, {}, Stability::Stable, 0.4,
     0.4, 0.849126618, 0.5403679229, 2.094395072, 35.09198072, 7.071978432,
     0.6666666667, 1.414213559, 2.280693342, {}},
    {"Overdamped", {{108, 144}, {0, 144}}, {}, Stability::Stable, 1,
     1, 4.623988634, 1, kNone, 0, 8.399408468,
     0.9793572427, 0.1, 0.4727967624, {}},
    {"CriticallyDamped", {{72, 144}, {72, 144}}, {}, Stability::Stable, 1,
     1, 3.357908561, 1, kNone, 0, 5.833921702,
     0.9900990096, 0.1, 0.6435942529, {}},
    {"RealPole", {{72, 144}}, {}, Stability::Stable, 1,
     1, 2.197224577, 1, kNone, 0, 3.912023005,
     0.9950371901, 0.1, 1, {}},
    // Goes up before it settles at -0.5.
    {"ZeroInTheRightHalfPlane", {{72, 144}, {0, 144}}, {{216, 144}}, Stability::Stable, -0.5,
     -0.5, 2.419939812, -0.5, kNone, 0, 5.294546095,
     0.4993761694, 0.1, 2, {}},
    // (s - 1)/(s + 1)^2, whose H(0) is -1.
    {"NonMinimumPhase", {{72, 144}, {72, 144}}, {{216, 144}}, Stability::Stable, -1,
     -1, 3.147801669, -1, kNone, 0, 6.559551743,
     0.9950371901, 0.1, 1, {}},
    // Slow enough that the response is sampled more coarsely.
    {"LightlyDamped", {{143, 252}, {143, 36}}, {}, Stability::Stable, 0.4444063438,
     0.4444063438, 0.6845746341, 0.8760716404, 2.0943951, 97.13301862, 280.7607692,
     24, 1.499935696, 2.33061958, {}},
    // Thousands of turns before it settles, each top within a few parts per million of the
    // next: a grid that misses the tops picks the wrong one.
    {"FourLightlyDampedPairs",
     {{143, 0}, {143, 288}, {143, 0}, {143, 288}, {143, 0}, {143, 288}, {143, 0}, {143, 288}}, {},
     Stability::Stable, 0.00390549657,
     0.00390549657, 0.5717460218, 326.6525074, 217.5483962, 8363817.406, 1766.453388,
     104976.0002, 1.999951733, 2.891659491, {}},
    {"EightSlowPoles",
     {{143, 144}, {143, 144}, {143, 144}, {143, 144}, {143, 144}, {143, 144}, {143, 144}, {143, 144}},
     {}, Stability::Stable, 7.222041363e+14,
     7.222041363e+14, 512.2653325, 7.222041363e+14, kNone, 0, 1066.794383,
     92642162.57, 0.1, 0.004178403208, {}},
    // Eight real poles a pixel apart near -2.
    {"CloseDistinctPoles",
     {{0, 144}, {1, 144}, {2, 144}, {3, 144}, {4, 144}, {5, 144}, {6, 144}, {7, 144}}, {},
     Stability::Stable, 0.004761145957,
     0.004761145957, 3.647387133, 0.004761145957, kNone, 0, 7.595515958,
     0.004711420137, 0.1, 0.5868443716, {}},
    {"CloseDistinctPairs",
     {{100, 100}, {100, 188}, {101, 100}, {101, 188}, {100, 101}, {100, 187}}, {{72, 144}},
     Stability::Stable, 2.511469234,
     2.511469234, 3.347689902, 2.775374734, 8.19664449, 10.50801246, 11.08407365,
     2.564535456, 0.2903832248, 0.6978601404, {}},
    // (s - 1)(s + 1.5) / ((s + 0.5)^3 ((s + 1)^2 + 1)^2), which starts the wrong way.
    {"RepeatedPolesWithZeros",
     {{108, 144}, {108, 144}, {108, 144}, {72, 72}, {72, 216}, {72, 72}, {72, 216}},
     {{216, 144}, {36, 144}}, Stability::Stable, -3,
     -3, 7.962796978, -3, kNone, 0, 17.06576031,
     2.848944805, 0.1, 0.2757776563, {}},
    // (s + 1)(s + 2)(s + 1.5) / (s^2 + s + 1.25): the step jumps to 3.5 at once.
    {"ImproperWithAPair", {{108, 72}, {108, 216}}, {{72, 144}, {0, 144}, {36, 144}},
     Stability::Stable, 2.4,
     2.4, 0, 4.038543485, 0.6610431599, 68.27264521, 7.792874026,
     100.0437523, 99.99999849, kNone, {1}},
    // By hand: s / (s^2 + s + 1.25), whose step e^(-t/2) sin t returns to 0: only its top,
    // at tan t = 2, is defined.
    {"ZeroAtTheOrigin", {{108, 72}, {108, 216}}, {{144, 144}}, Stability::Stable, 0,
     0, kNone, 0.5141983801, 1.107148718, kNone, kNone,
     1, 1.118033989, kNone, {}},
    // By hand: 1/s, a ramp.
    {"Integrator", {{144, 144}}, {}, Stability::Marginal, kInfinite,
     kNone, kNone, kNone, kNone, kNone, kNone,
     10, 0.1, kNone, {}},
    // By hand: 1/(s - 0.5).
    {"Unstable", {{180, 144}}, {}, Stability::Unstable, -2,
     kNone, kNone, kNone, kNone, kNone, kNone,
     1.961161351, 0.1, 0.5, {}},
    // (s + 1)(s + 0.5)/(s + 2): the step response is delta(t) + 0.25 - 0.75 exp(-2t).
    {"Improper", {{0, 144}}, {{72, 144}, {108, 144}}, Stability::Stable, 0.25,
     0.25, 1.098612289, 0.25, kNone, 0, 2.505317647,
     99.98625317, 99.99999849, kNone, {1}},
    // By hand: 1/(s^2 + 1), a pair on the imaginary axis.
    {"PairOnTheAxis", {{144, 216}, {144, 72}}, {}, Stability::Marginal, 1,
     kNone, kNone, kNone, kNone, kNone, kNone,
     kInfinite, 1, 1.553773974, {}},
    // By hand: (s + 1)/s^2.
    {"RepeatedPoleAtTheOrigin", {{144, 144}, {144, 144}}, {{72, 144}}, Stability::Unstable, kInfinite,
     kNone, kNone, kNone, kNone, kNone, kNone,
     100.4987562, 0.1, kNone, {}},
    // By hand: the zero cancels the pole, H = 1/(s + 1), whose response the figures give; the
    // pole itself stays unstable.
    {"CancelledPole", {{72, 144}, {216, 144}}, {{216, 144}}, Stability::Unstable, 1,
     1, 2.197224577, 1, kNone, 0, 3.912023005,
     0.9950371901, 0.1, 1, {}},
};
// clang-format on

// Within 0.1 %, and for small values (times near zero) within 1e-4.
void ExpectNear(const char* what, std::optional<double> expected, std::optional<double> actual)
{
    ASSERT_EQ(expected.has_value(), actual.has_value()) << what;
    if (!expected)
        return;
    if (std::isinf(*expected)) {
        EXPECT_EQ(*expected, *actual) << what;
        return;
    }
    EXPECT_NEAR(*actual, *expected, std::max(1e-3 * std::abs(*expected), 1e-4)) << what;
}

void PrintTo(const MetricsCase& c, std::ostream* out)
{
    *out << c.name;
}

void ExpectFigures(const TMetrics& m, const Figures& c)
{
    EXPECT_EQ(m.stability.kind, c.stability);
    ExpectNear("dc gain", c.dcGain, m.dcGain);
    ExpectNear("final value", c.finalValue, m.finalValue);
    ExpectNear("rise time", c.riseTime, m.riseTime);
    ExpectNear("peak", c.peak, m.peak);
    ExpectNear("peak time", c.peakTime, m.peakTime);
    ExpectNear("overshoot", c.overshoot, m.overshootPercent);
    ExpectNear("settling time", c.settling, m.settlingTime);
    ExpectNear("peak magnitude", c.peakMagnitude, m.peakMagnitude);
    ExpectNear("peak frequency", c.peakFrequency, m.peakFrequency);
    ExpectNear("bandwidth", c.bandwidth, m.bandwidth);
    EXPECT_EQ(m.stepImpulses, c.impulses);
}

class Metrics : public testing::TestWithParam<MetricsCase> {};

TEST_P(Metrics, AgreeWithTheReference)
{
    ExpectFigures(MetricsOf(WithRoots(GetParam().poles, GetParam().zeros)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Systems, Metrics, testing::ValuesIn(kCases), TCaseName());

// Exact systems with a gain, the peak magnitude over their band (metrics_reference.py exact).
struct ExactMetricsCase {
    const char* name;
    TExactSystem sys;
    double omegaMin, omegaMax;
    Figures expected;
};

void PrintTo(const ExactMetricsCase& c, std::ostream* out)
{
    *out << c.name;
}

// clang-format off
const ExactMetricsCase kExactCases[] = {
    {"GainTenPairs", {10, {{-1, 0}, {-3, 0}, {-0.5, 2}, {-0.5, -2}}, {{-2, 0}}}, 0.01, 100,
     Stability::Stable, 1.568627451,
     1.568627451, 1.031701041, 1.743386485, 2.211485733, 11.14088839, 5.779295657,
     1.81384708, 1.841961134, 2.396200493, {}},
    {"SpreadOverDecades", {2, {{-0.1, 0}, {-3, 4}, {-3, -4}, {-10, 0}, {-1000, 0}}, {{-0.05, 0}}},
     0.001, 1e5, Stability::Stable, 4e-06,
     4e-06, 0.2208163502, 8.42565581e-06, 0.8924178448, 110.6413952, 39.46055572,
     8.101522034e-06, 2.078795262, 7.608750677, {}},
    // By hand: -3 (s + 1)(s + 2) / (s + 4), whose step has the impulse -3 delta(t); a negative
    // gain turns every value but the times and the relative figures.
    {"NegativeGainImproper", {-3, {{-4, 0}}, {{-1, 0}, {-2, 0}}}, 0.1, 100,
     Stability::Stable, -1.5,
     -1.5, 0.5493061443, -1.5, kNone, 0, 1.252658824,
     299.8352243, 100, kNone, {-3}},
    // By hand: a pole and a zero equal in value cancel, exact values as they are.
    {"CancelledExactly", {5, {{-0.3, 0}, {-7, 0}}, {{-0.3, 0}}}, 0.1, 100,
     Stability::Stable, 0.7142857143,
     0.7142857143, 0.3138892253, 0.7142857143, kNone, 0, 0.5588604293,
     0.7142128391, 0.1, 7, {}},
    // By hand: 1/((s + 0.001)(s + 1000)), poles six decades apart. Its step, sampled at the fast
    // pole's pace until the slow one has settled, would take some 80 million samples and
    // gigabytes: it has no step figures.
    {"DecadesTooFarApartToSample", {1, {{-0.001, 0}, {-1000, 0}}, {}}, 0.1, 100,
     Stability::Stable, 1,
     kNone, kNone, kNone, kNone, kNone, kNone,
     0.009999499987, 0.1, 0.001, {}},
};
// clang-format on

class ExactMetrics : public testing::TestWithParam<ExactMetricsCase> {};

TEST_P(ExactMetrics, AgreeWithTheReference)
{
    const ExactMetricsCase& c = GetParam();
    ExpectFigures(MetricsOf(c.sys, c.omegaMin, c.omegaMax), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Systems, ExactMetrics, testing::ValuesIn(kExactCases), TCaseName());

// By hand: a record may hold a complex pole without its mirror image; the real polynomials drop
// its imaginary part, and the step is that of 1/(s + 0.5).
TEST(Metrics, ALonePoleStepsAsItsRealPolynomial)
{
    const TMetrics m = MetricsOf(WithRoots({{108, 72}}));
    ExpectNear("final value", 2.0, m.finalValue);
    ExpectNear("rise time", 2 * std::log(9.0), m.riseTime);
    ExpectNear("settling time", 2 * std::log(50.0), m.settlingTime);
    ExpectNear("peak time", kNone, m.peakTime);
}

// Records that only a file can hold, whose metrics once never finished, and the widest spread
// of repeated roots the record holds (the slowest, at -1/72, are among the systems above): each
// must simply return. Complex roots without their mirror images as often as themselves step as
// their real polynomials, whose roots may lie right of the axis or on it, and keep the magnitude
// of the roots as placed (tests/model/metrics_reference.py lone; the last two, real, as above).
// clang-format off
const MetricsCase kRecordsThatCouldHang[] = {
    // -0.54 + 1.31j three times, its mirror image once: the real polynomial has a root at 0.76.
    {"HalvesRepeatedUnequally", {{105, 238}, {105, 50}, {105, 50}, {105, 50}, {105, 144}}, {},
     Stability::Stable, -0.6548616657,
     kNone, kNone, kNone, kNone, kNone, kNone,
     1.763111193, 1.196059739, 1.875085279, {}},
    {"HalvesRepeatedUnequallyThatSettle", {{108, 72}, {108, 72}, {108, 216}}, {},
     Stability::Stable, 1.6,
     1.6, 3.176287383, 1.6, kNone, 0, 8.903715781,
     1.968279304, 0.9386324006, 1.68771451, {}},
    {"FourPairsWithAHalfMissing",
     {{143, 0}, {143, 0}, {143, 0}, {143, 0}, {143, 0}, {143, 288}, {143, 288}, {143, 288}}, {},
     Stability::Stable, -0.003905873276,
     kNone, kNone, kNone, kNone, kNone, kNone,
     30232869.3, 1.999971062, 3.207190964, {}},
    {"EightEqualLonePoles",
     {{143, 0}, {143, 0}, {143, 0}, {143, 0}, {143, 0}, {143, 0}, {143, 0}, {143, 0}}, {},
     Stability::Stable, 0.003911531138,
     kNone, kNone, kNone, kNone, kNone, kNone,
     7.222041363e+14, 2.000000004, 4.088551745, {}},
    // Its real polynomial is stable, but so flat near -2 that its roots, found within the
    // rounding, lie close enough to pass a test of multiplicity; spread as they are, they are
    // no double roots, and the step comes from them as found.
    {"EightEqualLonePolesThatSettle",
     {{0, 140}, {0, 140}, {0, 140}, {0, 140}, {0, 140}, {0, 140}, {0, 140}, {0, 140}}, {},
     Stability::Stable, 0.003992337879,
     0.003992337879, 3.58517063, 0.003992337879, kNone, 0, 7.462554875,
     0.003898543467, 0.1, 0.6600360724, {}},
    // Re((s + 1 - j)^3 (s + 1 + j)) vanishes at the origin, within the rounding of the roots.
    {"RealPolynomialThroughTheOrigin", {{72, 72}, {72, 72}, {72, 72}, {72, 216}}, {},
     Stability::Stable, kInfinite,
     kNone, kNone, kNone, kNone, kNone, kNone,
     0.4599487443, 0.858094329, 1.744170623, {}},
    {"LonePolesAtTheRecordsEdge",
     {{143, -32768}, {143, -32768}, {143, -32768}, {143, -32768},
      {143, 32767}, {143, 32767}, {143, 32767}, {143, 32767}}, {},
     Stability::Stable, 5.434346023e-22,
     kNone, kNone, kNone, kNone, kNone, kNone,
     6.570230927e-22, 100, 660.0199808, {}},
    {"ALoneZero", {{72, 144}, {36, 144}}, {{108, 72}}, Stability::Stable, 0.3333333333,
     0.3333333333, 0.4368121203, 0.4166666667, 1.386294382, 25, 4.887592563,
     0.6814563229, 0.1, 0.3159688078, {}},
    {"EightEqualPolesAtTheRecordsEdge",
     {{-32768, 144}, {-32768, 144}, {-32768, 144}, {-32768, 144},
      {-32768, 144}, {-32768, 144}, {-32768, 144}, {-32768, 144}}, {},
     Stability::Stable, 5.245969686e-22,
     5.245969686e-22, 0.01556469775, 5.245969686e-22, kNone, 0, 0.03241353863,
     5.245968681e-22, 0.1, 137.5196064, {}},
    {"FourEqualPairsAtTheRecordsEdge",
     {{-32768, -32000}, {-32768, 32288}, {-32768, -32000}, {-32768, 32288},
      {-32768, -32000}, {-32768, 32288}, {-32768, -32000}, {-32768, 32288}}, {},
     Stability::Stable, 3.599473801e-23,
     3.599473801e-23, 0.00580632641, 3.873934129e-23, 0.01565241115, 7.625012517, 0.01941645575,
     3.599473792e-23, 0.1, 410.1335381, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(RecordsThatCouldHang, Metrics, testing::ValuesIn(kRecordsThatCouldHang),
                         TCaseName());

// The step response itself, from the start, where poles close together leave terms whose
// residues cancel: near -2, eight poles a pixel apart have residues of 1e13 times the final
// value (tests/model/metrics_reference.py values NAME T...).
struct StepValuesCase {
    const char* name;
    std::vector<TPoint> poles, zeros;
    std::vector<std::pair<double, double>> values;  // t, y(t)
};

void PrintTo(const StepValuesCase& c, std::ostream* out)
{
    *out << c.name;
}

// clang-format off
const StepValuesCase kStepValues[] = {
    {"CloseDistinctPoles",
     {{0, 144}, {1, 144}, {2, 144}, {3, 144}, {4, 144}, {5, 144}, {6, 144}, {7, 144}}, {},
     {{0.5, 4.090034589e-08}, {1, 4.468522769e-06}, {2, 0.0002166974029}, {4, 0.002472498502}}},
    // Long after the start, where one matrix exponential of the whole system went wrong.
    {"FourLightlyDampedPairs",
     {{143, 0}, {143, 288}, {143, 0}, {143, 288}, {143, 0}, {143, 288}, {143, 0}, {143, 288}}, {},
     {{1, 2.045914165e-05}, {100, -138.6914549}, {1000, 0.5670958145}, {3000, 0.00390549656}}},
};
// clang-format on

class StepValues : public testing::TestWithParam<StepValuesCase> {};

TEST_P(StepValues, AgreeWithTheReference)
{
    const StepValuesCase& c = GetParam();
    const TSystem sys = WithRoots(c.poles, c.zeros);
    const TStepModes modes(PoleValues(sys), ZeroValues(sys));
    for (const auto& [t, y] : c.values)
        EXPECT_NEAR(modes.Value(modes.At(t)), y, 1e-6 * std::abs(y)) << "t = " << t;
}

INSTANTIATE_TEST_SUITE_P(Systems, StepValues, testing::ValuesIn(kStepValues), TCaseName());

}  // namespace
