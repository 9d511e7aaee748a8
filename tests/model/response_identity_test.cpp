// The response calculation against its reference, the implementation it replaced: every field
// of the record bit for bit, on both multiply-add paths.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "far_systems.h"
#include "model/response.h"
#include "model/system.h"
#include "reference_response.h"
#include "support/records.h"

namespace {

// ZENTRIX_IDENTITY_SYSTEMS asks for a longer run (scripts/response-identity).
int SystemCount(int usual)
{
    const char* asked = std::getenv("ZENTRIX_IDENTITY_SYSTEMS");
    return asked != nullptr ? std::atoi(asked) : usual;
}

::testing::AssertionResult MatchesReference(const TSystem& sys, FmaPath path)
{
    for (int16_t step : {0, 1}) {
        TSystem actual = sys;
        TSystem expected = sys;
        CalcResponses(actual, step, path);
        reference::CalcResponses(expected, step, path);
        if (!SameRecord(actual, expected))
            return ::testing::AssertionFailure() << "differs with ShowStep " << step;
    }
    return ::testing::AssertionSuccess();
}

// Roots in the pane, near it and anywhere in 16 bits; repeated roots, conjugate pairs and roots
// on the real axis, which give the polynomials their exact cancellations.
TPoint RandomRoot(std::mt19937& rng, const TPoint* earlier, int count)
{
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> pane(0, kPlaneSize);
    std::uniform_int_distribution<int> near(-3 * kPlaneSize, 4 * kPlaneSize);
    std::uniform_int_distribution<int> any(INT16_MIN, INT16_MAX);
    const int k = kind(rng);
    if (count > 0 && k == 0)
        return earlier[std::uniform_int_distribution<int>(0, count - 1)(rng)];
    if (count > 0 && k == 1) {
        const TPoint last = earlier[count - 1];
        return {last.x, static_cast<int16_t>(2 * kPlaneOrigin - last.y)};
    }
    auto coordinate = [&] {
        return static_cast<int16_t>(k == 9 ? any(rng) : k == 8 ? near(rng) : pane(rng));
    };
    const int16_t x = coordinate();
    return {x, k == 2 ? static_cast<int16_t>(kPlaneOrigin) : coordinate()};
}

TSystem RandomSystem(std::mt19937& rng)
{
    std::uniform_int_distribution<int> count(0, kMaxRoots);
    TSystem sys;
    sys.NumPoles = static_cast<int16_t>(count(rng));
    sys.NumZeros = static_cast<int16_t>(count(rng));
    for (int i = 0; i < sys.NumPoles; ++i)
        sys.PolePos[i] = RandomRoot(rng, sys.PolePos, i);
    for (int i = 0; i < sys.NumZeros; ++i)
        sys.ZeroPos[i] = RandomRoot(rng, sys.ZeroPos, i);
    if (std::bernoulli_distribution(0.2)(rng))
        sys.MakeFreqVector(1);
    // A file may hold any scale: roots whose series underflows, and others that overflow.
    if (std::bernoulli_distribution(0.2)(rng)) {
        std::uniform_real_distribution<double> decades(-10.0, 10.0);
        sys.SigmaPerPixel = std::pow(10.0, decades(rng));
        sys.OmegaPerPixel = std::pow(10.0, decades(rng));
        sys.SigmaMin = -kPlaneOrigin * sys.SigmaPerPixel;
        sys.OmegaMin = -kPlaneOrigin * sys.OmegaPerPixel;
    }
    return sys;
}

void CompareRandomSystems(FmaPath path, unsigned seed, int usual)
{
    std::mt19937 rng(seed);
    const int systems = SystemCount(usual);
    for (int n = 0; n < systems; ++n) {
        const TSystem sys = RandomSystem(rng);
        ASSERT_TRUE(MatchesReference(sys, path)) << "system " << n << " of seed " << seed;
    }
}

TEST(ResponseIdentity, RandomSystemsOnHardwareMultiplyAdd)
{
    if (!HardwareFmaAvailable())
        GTEST_SKIP() << "no FMA on this CPU";
    CompareRandomSystems(FmaPath::Hardware, 16001, 20000);
}

TEST(ResponseIdentity, RandomSystemsOnSoftwareMultiplyAdd)
{
    CompareRandomSystems(FmaPath::Software, 16002, 2000);
}

TSystem WithGeometry(TSystem sys, double sigmaPerPixel, double omegaPerPixel)
{
    sys.SigmaPerPixel = sigmaPerPixel;
    sys.OmegaPerPixel = omegaPerPixel;
    return sys;
}

TSystem WithFrequencies(TSystem sys, std::initializer_list<float> values)
{
    int i = 0;
    for (float v : values)
        sys.FreqVector[i++ * 7] = v;
    return sys;
}

// Four pairs at the corner need the largest scaling count of the pane; eight zeros on the
// opposite edge make the numerator full.
TSystem FullSystem()
{
    TSystem sys;
    for (int i = 0; i < kMaxRoots; ++i) {
        sys.PolePos[sys.NumPoles++] = {0, static_cast<int16_t>(i % 2 * kPlaneSize)};
        sys.ZeroPos[sys.NumZeros++] = {kPlaneSize, static_cast<int16_t>(36 * i)};
    }
    return sys;
}

TEST(ResponseIdentity, HardCases)
{
    const float inf = std::numeric_limits<float>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TSystem full = FullSystem();
    std::vector<TSystem> cases = RootsFarOutsideThePane();
    cases.insert(
        cases.end(),
        {
            TSystem(),
            full,
            WithRoots(std::vector<TPoint>(kMaxRoots, TPoint{144, 144})),
            WithRoots({}, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}}),
            WithFrequencies(WithRoots({{144, 144}, {0, 0}, {0, 288}}, {{288, 144}}),
                            {0.0f, FLT_MAX, -FLT_MAX, inf, -inf, FLT_TRUE_MIN, std::nanf("")}),
            WithGeometry(full, 0.0, 0.0),
            WithGeometry(full, nan, nan),
            WithGeometry(full, 1e300, -1e300),
            WithGeometry(full, 1e-310, 1e-310),
            // Complex products fused by the compiler round one of these coefficients differently.
            WithRoots({}, {{175, 129}, {49, 49}, {74, 143}}),
        });
    for (size_t c = 0; c < cases.size(); ++c) {
        for (FmaPath path : {FmaPath::Hardware, FmaPath::Software})
            EXPECT_TRUE(MatchesReference(cases[c], path)) << "case " << c;
    }
}

}  // namespace
