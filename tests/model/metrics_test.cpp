#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "model/metrics.h"
#include "support/case_name.h"
#include "support/records.h"

namespace {

constexpr std::optional<double> kNone;
constexpr double kInfinite = std::numeric_limits<double>::infinity();
using Stability = TStabilityKind;

// Reference values from scipy.signal (tests/model/metrics_reference.py) or, where marked, by
// hand from the closed form.
struct MetricsCase {
    const char* name;
    std::vector<TPoint> poles, zeros;
    Stability stability;
    double dcGain;
    std::optional<double> finalValue, riseTime, peak, peakTime, overshoot, settling;
    double peakMagnitude, peakFrequency;
    std::optional<double> bandwidth;
    std::vector<double> impulses;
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

class Metrics : public testing::TestWithParam<MetricsCase> {};

TEST_P(Metrics, AgreeWithTheReference)
{
    const MetricsCase& c = GetParam();
    const TMetrics m = MetricsOf(WithRoots(c.poles, c.zeros));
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

INSTANTIATE_TEST_SUITE_P(Systems, Metrics, testing::ValuesIn(kCases), TCaseName());

}  // namespace
