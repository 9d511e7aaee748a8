/*
 * Checks a TSystem's frequency grid, magnitude response and sampled time response against known
 * values. Most tests place roots in pixels with WithRoots, run CalcGetOutput or CalcResponses,
 * which write their results into the record itself, and then read its vectors; a case is therefore
 * copied before it is run. Decimal expectations go through Shows, while results that must be exact
 * are compared by bits or with ==. Pixel 144 is the origin and 72 pixels are one unit, so {72,
 * 144} is -1 and {108, 252} is -0.5 + 1.5j.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "far_systems.h"
#include "model/response.h"
#include "model/system.h"
#include "support/records.h"

namespace {

// The known values are given to a number of significant digits: the float32 result must
// show exactly those digits when rounded to as many.
int SignificantDigits(const std::string& text)
{
    // Counting starts at the first nonzero digit: "0.0099995" gives 5. Later zeros count, so
    // "0.11149210" gives 8 and its last zero is checked as well.
    int digits = 0;
    bool leading = true;
    for (char c : text) {
        if (c == 'e' || c == 'E')
            break;
        if (c < '0' || c > '9')
            continue;
        if (c != '0')
            leading = false;
        if (!leading)
            ++digits;
    }
    return digits;
}

::testing::AssertionResult Shows(float actual, const std::string& expected)
{
    char rounded[64];
    // %e puts one digit before the point, hence the minus one: "10.0" has 3 digits and is compared
    // as 1.00e+01. The expected text needs a nonzero digit, or the precision would be negative and
    // printf would use its default.
    std::snprintf(rounded, sizeof rounded, "%.*e", SignificantDigits(expected) - 1, actual);
    if (std::strtod(rounded, nullptr) == std::strtod(expected.c_str(), nullptr))
        return ::testing::AssertionSuccess();
    char full[64];
    std::snprintf(full, sizeof full, "%.9g", actual);
    return ::testing::AssertionFailure() << full << " does not show as " << expected;
}

struct Sample {
    int index;
    const char* value;
};

// Neighbours differ by the factor 1000^(1/127), about 1.0558982, which leads from 0.1 at index 0
// to 100 at index 127. The last entry must be exactly 100.
TEST(FrequencyGrid, LogarithmicGridHasTheStatedValues)
{
    const Sample samples[] = {{0, "0.100000001"}, {1, "0.10558982"}, {2, "0.11149210"},
                              {42, "0.98203278"}, {43, "1.0369266"}, {84, "9.6438837"},
                              {85, "10.182960"},  {126, "94.706100"}};
    TSystem sys;
    for (const Sample& s : samples)
        EXPECT_TRUE(Shows(sys.FreqVector[s.index], s.value)) << s.index;
    EXPECT_EQ(sys.FreqVector[127], 100.0f);
    const TSystem fresh = sys;
    sys.MakeFreqVector(0);
    EXPECT_EQ(std::memcmp(sys.FreqVector, fresh.FreqVector, sizeof sys.FreqVector), 0);
}

// Entry i is (i + 1) * 99.9 / 127, so this grid starts at one step, not at 0.1, and ends at 128
// steps, a little above 100.
TEST(FrequencyGrid, NonZeroKindGivesTheLinearGrid)
{
    TSystem sys;
    sys.MakeFreqVector(1);
    EXPECT_TRUE(Shows(sys.FreqVector[0], "0.7866142"));
    EXPECT_EQ(sys.FreqVector[63], static_cast<float>(64 * 0.7866141732283465));
    EXPECT_TRUE(Shows(sys.FreqVector[127], "100.68661"));
}

struct MagnitudeCase {
    const char* name;
    TSystem sys;
    std::vector<Sample> samples;
};

TEST(MagnitudeResponse, KnownValues)
{
    // The gain is the product of the distances from jw to the zeros over that of the distances to
    // the poles: for the pole at -1 and w = 0.1 it is 1 / sqrt(1.01) = 0.99503720. A complex pole
    // without its conjugate counts where it stands: (50, 150) is -1.3055556 + 0.0833333j, and (50,
    // 138) is its mirror image, farther from 0.1j and so with the smaller gain.
    const MagnitudeCase cases[] = {
        {"pole at -1",
         WithRoots({{72, 144}}),
         {{0, "0.99503720"}, {1, "0.99447161"}, {127, "0.0099995"}}},
        {"pole at the origin",
         WithRoots({{144, 144}}),
         {{0, "10.0"}, {1, "9.4706097"}, {127, "0.01"}}},
        {"zero at -1, pole at -2",
         WithRoots({{0, 144}}, {{72, 144}}),
         {{0, "0.50186682"}, {127, "0.99985003"}}},
        {"zero at -1 alone", WithRoots({}, {{72, 144}}), {{0, "1.0049876"}, {127, "100.005"}}},
        {"pair at -0.5 +- 1.5j",
         WithRoots({{108, 36}, {108, 252}}),
         {{0, "0.40128294"}, {127, "0.00010002"}}},
        {"lone pole at (50, 150)", WithRoots({{50, 150}}), {{0, "0.76589507"}}},
        {"lone pole at (50, 138)", WithRoots({{50, 138}}), {{0, "0.75851524"}}},
        {"both of them", WithRoots({{50, 150}, {50, 138}}), {{0, "0.58094305"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int16_t step : {0, 1}) {
            TSystem sys = c.sys;
            sys.CalcGetOutput(step);
            for (const Sample& s : c.samples)
                EXPECT_TRUE(Shows(sys.MagVector[s.index], s.value)) << s.index;
        }
    }
}

TEST(MagnitudeResponse, NoRootsGiveExactlyOne)
{
    TSystem sys;
    sys.CalcGetOutput(0);
    for (float m : sys.MagVector)
        EXPECT_EQ(m, 1.0f);
}

// The quotient holds the polynomial part of the response, highest power first. Samples are
// compared after rounding; exact, unless it is null, is compared with == at all 128 samples.
struct TimeCase {
    const char* name;
    TSystem sys;
    int16_t step;
    int numQuotient;
    std::vector<float> quotient;
    std::vector<Sample> samples;
    float (*exact)(int k);  // responses exact by construction: sample k, for every k
};

float Zero(int)
{
    return 0.0f;
}
float One(int)
{
    return 1.0f;
}
// The sample time 0.078125 is 5/64, a short binary fraction, so these products carry no rounding
// error and may be compared with ==.
float Ramp(int k)
{
    return k * 0.078125f;
}

TEST(TimeResponse, KnownValues)
{
    // The polynomial part goes to the quotient and the remainder gives the samples: (s + 1)^2 / (s
    // + 2) = s + 1 / (s + 2) has the quotient {1, 0} and the samples exp(-2t), so sample 1 is
    // exp(-0.15625) = 0.85534531. A step brings a factor 1/s, which takes one coefficient away: (s
    // + 1) / (s + 2) has one as an impulse and none as a step. Unlike in the magnitudes, a lone
    // complex pole acts by its real part alone.
    const TimeCase cases[] = {
        {"pole at -1, impulse",
         WithRoots({{72, 144}}),
         0,
         0,
         {},
         {{0, "1"},
          {1, "0.92484885"},
          {2, "0.85534543"},
          {3, "0.79106522"},
          {4, "0.73161578"},
          {5, "0.67663401"},
          {64, "0.0067379647"},
          {127, "4.9089296e-05"}},
         nullptr},
        {"pole at -1, step",
         WithRoots({{72, 144}}),
         1,
         0,
         {},
         {{1, "0.07515119"},
          {2, "0.14465469"},
          {3, "0.20893492"},
          {4, "0.26838440"},
          {5, "0.32336619"},
          {64, "0.99326259"},
          {127, "0.99995142"}},
         nullptr},
        {"zero at -1, pole at -2, impulse",
         WithRoots({{0, 144}}, {{72, 144}}),
         0,
         1,
         {1.0f},
         {{0, "-1"}, {1, "-0.85534531"}, {2, "-0.73161560"}},
         nullptr},
        {"zero at -1, pole at -2, step",
         WithRoots({{0, 144}}, {{72, 144}}),
         1,
         0,
         {},
         {{0, "1"}, {1, "0.92767262"}, {2, "0.86580777"}, {127, "0.5"}},
         nullptr},
        {"two zeros at -1, pole at -2, impulse",
         WithRoots({{0, 144}}, {{72, 144}, {72, 144}}),
         0,
         2,
         {1.0f, 0.0f},
         {{0, "1"}, {1, "0.85534531"}},
         nullptr},
        {"pole at +1, impulse", WithRoots({{216, 144}}), 0, 0, {}, {{127, "20371.17"}}, nullptr},
        {"pair at -0.5 +- 1.5j, impulse",
         WithRoots({{108, 36}, {108, 252}}),
         0,
         0,
         {},
         {{1, "0.07496023"}, {2, "0.14318824"}, {3, "0.20418979"}, {127, "0.00343147"}},
         nullptr},
        {"pair at -0.5 +- 1.5j, step",
         WithRoots({{108, 36}, {108, 252}}),
         1,
         0,
         {},
         {{1, "0.0029700538"}, {2, "0.011537091"}, {127, "0.40121505"}},
         nullptr},
        {"lone pole at (50, 150) acts as -1.3055556",
         WithRoots({{50, 150}}),
         0,
         0,
         {},
         {{0, "1"}, {1, "0.90303266"}, {2, "0.81546801"}},
         nullptr},
        {"eight poles at -2, step",
         WithRoots(
             {{0, 144}, {0, 144}, {0, 144}, {0, 144}, {0, 144}, {0, 144}, {0, 144}, {0, 144}}),
         1,
         0,
         {},
         {{127, "0.0039028763"}},
         nullptr},
        {"no roots, impulse", TSystem(), 0, 1, {1.0f}, {}, Zero},
        {"no roots, step", TSystem(), 1, 0, {}, {}, One},
        {"zero at -1, impulse", WithRoots({}, {{72, 144}}), 0, 2, {1.0f, 1.0f}, {}, Zero},
        {"zero at -1, step", WithRoots({}, {{72, 144}}), 1, 1, {1.0f}, {}, One},
        {"pole at the origin, impulse", WithRoots({{144, 144}}), 0, 0, {}, {}, One},
        {"pole at the origin, step", WithRoots({{144, 144}}), 1, 0, {}, {{127, "9.921875"}}, Ramp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSystem sys = c.sys;
        sys.CalcGetOutput(c.step);
        EXPECT_EQ(sys.NumQuotient, c.numQuotient);
        for (size_t d = 0; d < c.quotient.size(); ++d)
            EXPECT_EQ(sys.QuotientCoef[d], c.quotient[d]);
        for (const Sample& s : c.samples)
            EXPECT_TRUE(Shows(sys.OutputVector[s.index], s.value)) << s.index;
        for (int k = 0; c.exact != nullptr && k < 128; ++k)
            EXPECT_EQ(sys.OutputVector[k], c.exact(k)) << k;
    }
}

TEST(TimeResponse, AProperSystemLeavesTheOldQuotientCoefficients)
{
    TSystem sys = WithRoots({}, {{0, 144}});
    sys.CalcGetOutput(0);
    ASSERT_EQ(sys.NumQuotient, 2);
    const float first = sys.QuotientCoef[0];
    const float second = sys.QuotientCoef[1];
    int x = 100, y = 144;
    // One pole would only equal the degree of the zero and leave a constant quotient. The second
    // makes the quotient empty, and the two coefficients of the first run must then stay in the
    // array.
    sys.CreatePole(x, y);
    sys.CreatePole(x, y);
    sys.CalcGetOutput(0);
    EXPECT_EQ(sys.NumQuotient, 0);
    EXPECT_EQ(sys.QuotientCoef[0], first);
    EXPECT_EQ(sys.QuotientCoef[1], second);
}

TEST(TimeResponse, AnyNonZeroShowStepIsTheStepAndTheMagnitudeDoesNotDependOnIt)
{
    const TSystem base = WithRoots({{108, 36}, {108, 252}, {60, 144}}, {{200, 144}});
    TSystem step = base;
    step.CalcGetOutput(1);
    // The negative values and the limits of int16_t show that the flag is compared with zero, not
    // with 1 and not by sign.
    for (int16_t other : {2, -1, INT16_MAX, INT16_MIN}) {
        TSystem sys = base;
        sys.CalcGetOutput(other);
        EXPECT_EQ(std::memcmp(sys.OutputVector, step.OutputVector, sizeof step.OutputVector), 0)
            << other;
    }
    TSystem impulse = base;
    impulse.CalcGetOutput(0);
    EXPECT_EQ(std::memcmp(impulse.MagVector, step.MagVector, sizeof step.MagVector), 0);
    EXPECT_NE(std::memcmp(impulse.OutputVector, step.OutputVector, sizeof step.OutputVector), 0);
}

// Fills all eight slots of both arrays whatever the counts, so slots beyond them hold unrelated
// positions. Coordinates are drawn independently, so most complex roots lack a conjugate. A spread
// of 32000 reaches from -31856 to 32144; above 32623 the cast to int16_t would no longer keep the
// value.
TSystem RandomSystem(std::mt19937& rng, int spread)
{
    std::uniform_int_distribution<int> count(0, 8);
    std::uniform_int_distribution<int> coord(144 - spread, 144 + spread);
    TSystem sys;
    sys.NumPoles = static_cast<int16_t>(count(rng));
    sys.NumZeros = static_cast<int16_t>(count(rng));
    for (int i = 0; i < 8; ++i) {
        sys.PolePos[i] = {static_cast<int16_t>(coord(rng)), static_cast<int16_t>(coord(rng))};
        sys.ZeroPos[i] = {static_cast<int16_t>(coord(rng)), static_cast<int16_t>(coord(rng))};
    }
    return sys;
}

TEST(TimeResponse, HardwareAndSoftwareMultiplyAddGiveTheSameBits)
{
    if (!HardwareFmaAvailable())
        GTEST_SKIP() << "no FMA on this CPU";
    std::mt19937 rng(20240611);
    for (int spread : {144, 400, 32000}) {
        for (int n = 0; n < 300; ++n) {
            const TSystem sys = RandomSystem(rng, spread);
            for (int16_t step : {0, 1}) {
                // Both copies start out identical, so a difference anywhere in the two records
                // comes from the path taken.
                TSystem hardware = sys;
                TSystem software = sys;
                CalcResponses(hardware, step, FmaPath::Hardware);
                CalcResponses(software, step, FmaPath::Software);
                ASSERT_TRUE(SameRecord(hardware, software))
                    << "spread " << spread << " system " << n;
            }
        }
    }
}

TEST(TimeResponse, RootsFarOutsideThePaneStillGiveFiniteValues)
{
    for (const TSystem& c : RootsFarOutsideThePane()) {
        for (int16_t step : {0, 1}) {
            for (FmaPath path : {FmaPath::Hardware, FmaPath::Software}) {
                TSystem sys = c;
                CalcResponses(sys, step, path);
                EXPECT_TRUE(AllFinite(sys));
            }
        }
    }
}

TEST(MagnitudeResponse, FrequenciesFromAnEditedFileStillGiveFiniteValues)
{
    // The poles are 0 and -2 +- 2j, the zero is +2. Frequency 0 has no distance to the pole at the
    // origin, and FLT_MAX squared overflows a float.
    TSystem sys = WithRoots({{144, 144}, {0, 0}, {0, 288}}, {{288, 144}});
    sys.FreqVector[3] = 0.0f;  // on the pole at the origin
    sys.FreqVector[4] = FLT_MAX;
    sys.FreqVector[5] = -FLT_MAX;
    TSystem reference = sys;
    // The reference differs in these three frequencies alone, so equal magnitudes elsewhere show
    // that an extreme entry does not affect the others.
    reference.FreqVector[3] = reference.FreqVector[4] = reference.FreqVector[5] = 1.0f;
    sys.CalcGetOutput(0);
    reference.CalcGetOutput(0);
    EXPECT_TRUE(AllFinite(sys));
    for (int i = 0; i < 128; ++i) {
        if (i >= 3 && i <= 5)
            continue;
        EXPECT_EQ(sys.MagVector[i], reference.MagVector[i]) << i;
    }
}

}  // namespace
