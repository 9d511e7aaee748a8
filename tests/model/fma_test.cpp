/*
 * Compares SoftwareFma bit for bit with std::fmaf, taken as the reference for a product and a sum
 * rounded once. One test draws sums that lie just off the midpoint of two floats; the other mixes
 * random bit patterns with special values, cancellation and tiny products. The generators have
 * fixed seeds, so a failure comes back with the same operands.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

#include "model/response.h"

namespace {

// Unlike ==, this tells 0.0 from -0.0. NaNs with different payloads differ too, so NaN results
// need a check of their own.
bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// m + h(1 - u^2 2^-46) with h half a unit of m: just below a midpoint by far less than a
// double's precision, so the double sum lands on the midpoint and a second rounding can go
// the wrong way.
struct NearMidpoint {
    float a, b, c;
};

NearMidpoint MakeNearMidpoint(std::mt19937& rng)
{
    std::uniform_real_distribution<float> mantissa(1.0f, 2.0f);
    std::uniform_int_distribution<int> exponent(-100, 100);
    // 361 squared is 130321, just under 2^17: for m in [1, 2) the offset u^2 2^-70 stays below
    // 2^-53, half a unit of a double, and the sum still rounds to the midpoint.
    std::uniform_int_distribution<int> u(1, 361);
    std::bernoulli_distribution negative(0.5);
    const float m = std::ldexp(mantissa(rng), exponent(rng)) * (negative(rng) ? -1.0f : 1.0f);
    const float halfUnit = (std::nextafter(std::fabs(m), FLT_MAX) - std::fabs(m)) / 2;
    const float step = std::ldexp(static_cast<float>(u(rng)), -23);
    const float sign = (negative(rng) ? -1.0f : 1.0f);
    return {1.0f + step, (1.0f - step) * halfUnit * sign, m};
}

TEST(SoftwareFma, RoundsOnceLikeTheFusedOperation)
{
    std::mt19937 rng(7);
    int doubleRoundingCases = 0;
    for (int i = 0; i < 200000; ++i) {
        const NearMidpoint t = MakeNearMidpoint(rng);
        const float fused = std::fmaf(t.a, t.b, t.c);
        ASSERT_TRUE(SameBits(SoftwareFma(t.a, t.b, t.c), fused)) << t.a << " " << t.b << " " << t.c;
        // Two 24-bit mantissas multiply exactly within a double's 53 bits, so the sum rounds once
        // here and the cast rounds it again.
        const double naive = static_cast<double>(t.a) * t.b + t.c;
        if (!SameBits(static_cast<float>(naive), fused))
            ++doubleRoundingCases;
    }
    EXPECT_GT(doubleRoundingCases, 1000)
        << "the cases must include ones that a plain double sum gets wrong";
}

TEST(SoftwareFma, AgreesOnRandomAndExtremeOperands)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<uint32_t> bits;
    const float special[] = {0.0f,     -0.0f,        1.0f,          -1.0f,
                             FLT_MIN,  FLT_TRUE_MIN, -FLT_TRUE_MIN, FLT_MAX,
                             -FLT_MAX, INFINITY,     -INFINITY,     1.0f + FLT_EPSILON,
                             0.5f};
    auto randomFloat = [&] {
        float f;
        const uint32_t b = bits(rng);
        std::memcpy(&f, &b, sizeof f);
        return std::isnan(f) ? 1.5f : f;
    };
    for (int i = 0; i < 300000; ++i) {
        float a = randomFloat(), b = randomFloat(), c = randomFloat();
        if (i % 4 == 0)
            a = special[i / 4 % 13];
        if (i % 8 == 1)
            c = -a * b;  // deep cancellation
        // The test for normal values keeps zeros and infinities, which have no usable exponent,
        // from std::ilogb. With exponents 3 and 10, b is scaled by 2^-153 to about 2^-143 and the
        // product is near 2^-140.
        if (i % 8 == 2 && std::isnormal(a) && std::isnormal(b))
            b = std::ldexp(b, -std::ilogb(a) - std::ilogb(b) - 140);  // subnormal results
        const float fused = std::fmaf(a, b, c);
        const float soft = SoftwareFma(a, b, c);
        if (std::isnan(fused)) {
            ASSERT_TRUE(std::isnan(soft));
        } else {
            ASSERT_TRUE(SameBits(soft, fused)) << a << " " << b << " " << c;
        }
    }
}

}  // namespace
