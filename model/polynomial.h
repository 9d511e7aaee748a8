#pragma once

#include "model/refusal.h"
#include "model/system.h"

#include <complex>
#include <optional>
#include <string_view>
#include <vector>

// Real polynomials in s, highest power first.
using TPolynomial = std::vector<double>;
using TComplex = std::complex<double>;

// "1,2.5,-3" as coefficients, spaces around the numbers allowed; a refusal when it is not a list
// of real numbers.
std::optional<TRefusal> ParseCoefficients(std::string_view text, TPolynomial& coefficients);

// The monic polynomial with these roots; its coefficients are real when the complex roots come
// in conjugate pairs, and their imaginary rounding is dropped.
TPolynomial ExpandRoots(const std::vector<TComplex>& roots);

TComplex Evaluate(const TPolynomial& p, TComplex s);
// p'; empty for a constant.
TPolynomial Derivative(const TPolynomial& p);

// The impulses at t = 0 of the step response of numerator / denominator, highest derivative
// first: the polynomial part of the quotient without its constant.
std::vector<double> StepImpulses(const TPolynomial& numerator, const TPolynomial& denominator);

// A polynomial has as many roots as its degree, and a record holds kMaxRoots of a kind.
inline constexpr int kMaxDegree = kMaxRoots;

struct TRootsFound {
    std::vector<TComplex> roots;
    std::optional<TRefusal> refusal;
};
// The roots by the eigenvalues of the companion matrix, a conjugate pair as exact mirror
// images, a repeated root (within the rounding) as one value. Refused: a leading zero, a non-finite
// coefficient, a degree above maxDegree.
TRootsFound FindRoots(const TPolynomial& p, int maxDegree = kMaxDegree);
