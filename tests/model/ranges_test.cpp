#include "model/ranges.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

namespace {

struct TRangesCase {
    const char* name;
    TExactSystem sys;
    TRanges set;
    TViewRanges expected;
};

void PrintTo(const TRangesCase& c, std::ostream* out)
{
    *out << c.name;
}

TRanges Set(double planeReach, double omegaMin, double tMax, int samples)
{
    TRanges set;
    set.planeReach = planeReach;
    set.omegaMin = omegaMin;
    set.tMax = tMax;
    set.samples = samples;
    return set;
}

// {plane reach, omega min, omega max, t max, samples}
const TRangesCase kCases[] = {
    // A decade either side of 5 and 7, rounded out; settled by the pole at -5 (4.6 / 5 s).
    {"Textbook", {10, {{0, 0}, {-5, 0}, {-7, 0}}, {}}, {}, {10, 0.1, 100, 1, 512}},
    // Inside the classic plane; 4.6 / 0.5 s outlasts two turns of the pair (8.4 s).
    {"ClassicPair", {1, {{-0.5, 1.5}, {-0.5, -1.5}}, {}}, {}, {2, 0.1, 100, 10, 512}},
    // Settled after 4.6 s, but two of its turns take 25 s.
    {"HeavilyDampedPair", {1, {{-1, 0.5}, {-1, -0.5}}, {}}, {}, {2, 0.1, 100, 50, 512}},
    {"FiveDecades", {1, {{-0.01, 0}, {-1000, 0}}, {{-3, 0}}}, {}, {2000, 1e-3, 1e4, 500, 512}},
    // A hundredfold growth of the pole at 0.5.
    {"Unstable", {1, {{0.5, 0}, {-3, 0}}, {}}, {}, {5, 0.01, 100, 10, 512}},
    // Four turns of the pair on the axis, past the pole at -1 settling.
    {"AxisPair", {1, {{0, 2}, {0, -2}, {-1, 0}}, {}}, {}, {2, 0.1, 100, 20, 512}},
    {"NoRoots", {1, {}, {}}, {}, {2, 0.1, 100, 10, 512}},
    {"IntegratorsOnly", {1, {{0, 0}, {0, 0}}, {}}, {}, {2, 0.1, 100, 10, 512}},
    // A zero far out sets both the band and the plane.
    {"FarZero", {1, {{-1, 0}}, {{-2e4, 0}}}, {}, {5e4, 0.1, 1e6, 5, 512}},
    // What is set stands; the band keeps its two decades above a lowest end set past it.
    {"SetValues", {1, {{-1, 0}}, {}}, Set(7, 50, 3, 200), {7, 50, 5000, 3, 200}},
};

class Ranges : public testing::TestWithParam<TRangesCase> {};

TEST_P(Ranges, FromTheRootsAndWhatIsSet)
{
    const TRangesCase& c = GetParam();
    const TViewRanges r = RangesOf(c.sys, c.set);
    EXPECT_DOUBLE_EQ(r.planeReach, c.expected.planeReach);
    EXPECT_DOUBLE_EQ(r.omegaMin, c.expected.omegaMin);
    EXPECT_DOUBLE_EQ(r.omegaMax, c.expected.omegaMax);
    EXPECT_DOUBLE_EQ(r.tMax, c.expected.tMax);
    EXPECT_EQ(r.samples, c.expected.samples);
}

INSTANTIATE_TEST_SUITE_P(Systems, Ranges, testing::ValuesIn(kCases), TCaseName());

}  // namespace
