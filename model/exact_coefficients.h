#pragma once

#include "model/exact.h"
#include "model/polynomial.h"
#include "model/refusal.h"

#include <optional>

// An exact system from the coefficients of its numerator and denominator, highest power first.
struct TExactFromCoefficients {
    TExactSystem sys;  // gain: the ratio of the leading coefficients, which may overflow
    std::optional<TRefusal> refusal;
    bool inNumerator = false;  // where the refusal lies
};
// The roots as FindRoots finds them, real part falling, a pair's upper member first and its
// mirror image after it. A root that lies within rounding of a value of few digits at which the
// polynomial is exactly 0 is that value: s (s + 5)(s + 7) gives 0, -5 and -7. Refused as
// FindRoots refuses.
TExactFromCoefficients ExactSystemOf(const TPolynomial& numerator, const TPolynomial& denominator);
