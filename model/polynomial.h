#pragma once

#include <complex>
#include <string>
#include <string_view>
#include <vector>

// Real polynomials in s, highest power first.
using TPolynomial = std::vector<double>;
using TComplex = std::complex<double>;

// "1,2.5,-3" as coefficients, spaces around the numbers allowed; "" when read, else the reason
// it is not a list of real numbers.
std::string ParseCoefficients(std::string_view text, TPolynomial& coefficients);

// The monic polynomial with these roots; its coefficients are real when the complex roots come
// in conjugate pairs, and their imaginary rounding is dropped.
TPolynomial ExpandRoots(const std::vector<TComplex>& roots);

TComplex Evaluate(const TPolynomial& p, TComplex s);

inline constexpr int kMaxDegree = 8;

struct TRootsFound {
    std::vector<TComplex> roots;
    std::string refusal;  // "" when found
};
// The roots by the eigenvalues of the companion matrix, a conjugate pair as exact mirror
// images, a repeated root (within the rounding) as one value. Refused: a leading zero, a non-finite coefficient, a degree above kMaxDegree.
TRootsFound FindRoots(const TPolynomial& p);
