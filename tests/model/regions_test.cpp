/*
 * Checks, through tables of cases, how design specs divide the s-plane and how stability margins
 * are worded. One test asks whether a point meets a set of regions, another which region values
 * are refused and with what message, a third which frequencies and dampings the grid draws. The
 * last feeds margin records to the text formatter in rad/s and in Hz. The tests share only the two
 * constants below, so they can run in any order.
 */
#include "model/margins_text.h"
#include "model/regions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// An empty optional leaves a spec out. It differs from 0, which is an accepted bound for ζ min and
// ωn min but refused for Ts and ωn max.
const std::optional<double> kUnset;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(DesignRegions, EachSpecJudgesAPointOnItsSideOfTheBoundary)
{
    // {zeta min, Ts, omega n min, omega n max}
    const TDesignRegions wedge{0.5, kUnset, kUnset, kUnset};
    const TDesignRegions settling{kUnset, 2.0, kUnset, kUnset};  // sigma <= -2
    // Bounds the distance from the origin: (-0.5, 0.5) lies at 0.707, inside the inner circle, and
    // (-3, -0.1) at 3.002, just beyond the outer one.
    const TDesignRegions band{kUnset, kUnset, 1.0, 3.0};
    // The specs combine by "and": (-1.5, 0.5) has ζ 0.949 and ωn 1.58, yet fails because -1.5 is
    // right of -2.
    const TDesignRegions all{0.5, 2.0, 1.0, 3.0};
    const TDesignRegions gridOnly{kUnset, kUnset, kUnset, kUnset, true};
    const struct {
        const char* what;
        const TDesignRegions& regions;
        TComplex s;
        bool meets;
    } cases[] = {
        {"on the negative real axis", wedge, {-1, 0}, true},
        {"on the wedge's edge, zeta 0.5 exactly", wedge, {-0.5, std::sqrt(0.75)}, true},
        {"just outside the edge", wedge, {-0.5, std::sqrt(0.75) + 1e-9}, false},
        {"in the right half-plane", wedge, {1, 0}, false},
        {"the apex", wedge, {0, 0}, true},
        {"left of the settling line", settling, {-2.5, 7}, true},
        {"on it", settling, {-2, 0}, true},
        {"right of it", settling, {-1.5, 0}, false},
        {"inside the band", band, {0, 2}, true},
        {"on its inner circle", band, {-1, 0}, true},
        {"inside its inner circle", band, {-0.5, 0.5}, false},
        {"beyond its outer circle", band, {-3, -0.1}, false},
        {"every requirement met", all, {-2.5, 1}, true},
        {"the wedge met, the settling missed", all, {-1.5, 0.5}, false},
        {"the grid constrains nothing", gridOnly, {5, 5}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeetsRegions(c.regions, c.s), c.meets) << c.what;
    // A grid alone counts as set although it restricts no point, so the two queries must stay
    // distinct.
    EXPECT_FALSE(gridOnly.Constrains());
    EXPECT_TRUE(gridOnly.IsSet());
    EXPECT_FALSE(TDesignRegions{}.IsSet());
}

TEST(DesignRegions, RefusedValuesSayWhy)
{
    // nullopt means accepted. The first two rows pin the inclusive limits: zero minimums, and ωn
    // min equal to ωn max.
    const struct {
        TDesignRegions regions;
        std::optional<std::string> refusal;
    } cases[] = {
        {{0.0, 0.5, 0.0, 10.0}, std::nullopt},
        {{0.999, kUnset, 2.0, 2.0}, std::nullopt},
        {{1.0, kUnset, kUnset, kUnset}, "ζ min 1: must be at least 0 and below 1"},
        {{-0.1, kUnset, kUnset, kUnset}, "ζ min -0.1: must be at least 0 and below 1"},
        {{kUnset, 0.0, kUnset, kUnset}, "Ts 0: must be above 0"},
        {{kUnset, kInfinity, kUnset, kUnset}, "Ts inf: must be above 0"},
        {{kUnset, kUnset, -1.0, kUnset}, "ωn min -1: must be at least 0"},
        {{kUnset, kUnset, kUnset, 0.0}, "ωn max 0: must be above 0"},
        {{kUnset, kUnset, 3.0, 2.5}, "ωn min 3 is above ωn max 2.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegionsRefusal(c.regions), c.refusal);
}

TEST(DesignRegions, TheGridTakesRoundFrequenciesWithinReach)
{
    EXPECT_EQ(GridFrequencies(2.83, 8), (std::vector<double>{0.5, 1, 1.5, 2, 2.5}));
    // Steps of 0.5 would give five values here, more than the 3 passed in, so the step widens to
    // 1.
    EXPECT_EQ(GridFrequencies(2.83, 3), (std::vector<double>{1, 2}));
    EXPECT_EQ(GridDampings().size(), 9u);
    EXPECT_DOUBLE_EQ(GridDampings().front(), 0.1);
}

TEST(MarginTexts, TheSmallestMarginsWithTheirFrequencies)
{
    // The margins of 1 / (s (s + 1) (s + 2)), from the loop's references.
    TMargins threePoles;
    threePoles.gainMarginDb = 15.563025007672875;
    threePoles.phaseCrossover = 1.4142135623730951;
    threePoles.phaseMarginDeg = 53.41078617769919;
    threePoles.gainCrossover = 0.4457479596318946;
    TMargins infiniteGain;
    // No phase crossover is set, and the infinite margin is written without a frequency.
    infiniteGain.gainMarginDb = kInfinity;
    infiniteGain.phaseMarginDeg = -6.486076297498655;
    // To three significant digits this rounds up to 10.0, not 10.00: the decimals must suit the
    // rounded value.
    infiniteGain.gainCrossover = 9.9996;
    // The phase margin stays unset, which drops the PM line entirely.
    TMargins undefinedPhase;
    undefinedPhase.gainMarginDb = -5.5968;
    undefinedPhase.phaseCrossover = 316.2;
    const struct {
        const char* what;
        const TMargins& margins;
        bool hertz;
        std::vector<std::string> lines;
    } cases[] = {
        {"rad/s", threePoles, false, {"GM 15.6 dB at 1.41 rad/s", "PM 53.4° at 0.446 rad/s"}},
        {"Hz", threePoles, true, {"GM 15.6 dB at 0.225 Hz", "PM 53.4° at 0.0709 Hz"}},
        {"infinite, and rounded up to a decade",
         infiniteGain,
         false,
         {"GM ∞", "PM -6.5° at 10.0 rad/s"}},
        {"undefined", undefinedPhase, false, {"GM -5.6 dB at 316 rad/s"}},
        {"none", TMargins{}, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarginTexts(c.margins, c.hertz), c.lines) << c.what;
}

}  // namespace
