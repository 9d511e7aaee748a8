/*
 * Checks that ExactSystemOf turns two polynomials, highest power first, into a gain with poles and
 * zeros, or into a refusal that says which polynomial was at fault. The gain is the ratio of the
 * leading coefficients, and the roots come back in a fixed order that the tests compare directly.
 */
#include "model/exact_coefficients.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ExactFromCoefficients, RootsFallInRealPartPairsUpperFirstAndTidyOntoExactValues)
{
    const struct {
        const char* name;
        TPolynomial numerator, denominator;
        TExactSystem sys;
    } cases[] = {
        {"10 / (s (s + 5)(s + 7))", {10}, {1, 12, 35, 0}, {10, {{0, 0}, {-5, 0}, {-7, 0}}, {}}},
        {"(s + 1)^3 / (s^2 + 1), leading 2 / -4",
         {2, 6, 6, 2},
         {-4, 0, -4},
         {-0.5, {{0, 1}, {0, -1}}, {{-1, 0}, {-1, 0}, {-1, 0}}}},
        {"(s + 1)(s + 2)(s + 3) over (s + 1 -+ 2j)",
         {1, 6, 11, 6},
         {1, 2, 5},
         {1, {{-1, 2}, {-1, -2}}, {{-1, 0}, {-2, 0}, {-3, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TExactFromCoefficients made = ExactSystemOf(c.numerator, c.denominator);
        ASSERT_FALSE(made.refusal);
        EXPECT_EQ(made.sys, c.sys);
        // The comparison above takes -0 and 0 as equal, so the sign bit is looked at separately.
        for (const TComplex& pole : made.sys.poles)
            EXPECT_FALSE(std::signbit(pole.real()) && pole.real() == 0) << "-0";
    }
}

// A root that no short value makes exactly 0 stays as the root finder gives it.
TEST(ExactFromCoefficients, AnIrrationalRootStaysAsFound)
{
    const TExactFromCoefficients made = ExactSystemOf({1}, {1, 0, -2});
    ASSERT_EQ(made.sys.poles.size(), 2u);
    EXPECT_NEAR(made.sys.poles[0].real(), std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(made.sys.poles[1].real(), -std::sqrt(2.0), 1e-15);
}

TEST(ExactFromCoefficients, RefusesAsTheRootFinderDoesAndSaysWhere)
{
    const TExactFromCoefficients numerator = ExactSystemOf({0, 1}, {1});
    ASSERT_TRUE(numerator.refusal);
    EXPECT_EQ(numerator.refusal->kind, TRefusal::LeadingZero);
    EXPECT_TRUE(numerator.inNumerator);
    // Ten coefficients make degree 9, one more than the eight roots allowed.
    const TExactFromCoefficients denominator = ExactSystemOf({1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    ASSERT_TRUE(denominator.refusal);
    EXPECT_EQ(denominator.refusal->Text(), "degree 9 is above 8");
    EXPECT_FALSE(denominator.inNumerator);
}

}  // namespace
