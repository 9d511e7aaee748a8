#include "model/exact_coefficients.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The value with at most digits significant digits.
double Rounded(double value, int digits)
{
    char text[40];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
    double rounded = value;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

// Whole numbers first, then ever more digits: the shortest value that p takes to exactly 0.
TComplex Tidied(const TPolynomial& p, TComplex root)
{
    constexpr double kRounding = 1e-9;
    const double near = kRounding * std::max(1.0, std::abs(root));
    std::vector<TComplex> candidates{{std::round(root.real()), std::round(root.imag())}};
    for (int digits = 1; digits <= 15; ++digits)
        candidates.emplace_back(Rounded(root.real(), digits), Rounded(root.imag(), digits));
    for (const TComplex& c : candidates)
        if (std::abs(c - root) <= near && Evaluate(p, c) == 0.0)
            return {c.real() + 0.0, c.imag() + 0.0};  // 0, never -0
    return root;
}

// The roots of p in the order of the exact system, tidied.
std::vector<TComplex> OrderedRoots(const TPolynomial& p, std::vector<TComplex> found)
{
    // A pair stands for both its members; one that tidies onto the real axis is a double root.
    std::vector<std::pair<TComplex, int>> upper;
    for (const TComplex& r : found)
        if (r.imag() >= 0)
            upper.emplace_back(Tidied(p, r), r.imag() > 0 ? 2 : 1);
    std::stable_sort(upper.begin(), upper.end(), [](const auto& a, const auto& b) {
        return a.first.real() != b.first.real() ? a.first.real() > b.first.real()
                                                : a.first.imag() < b.first.imag();
    });
    std::vector<TComplex> roots;
    for (const auto& [r, members] : upper) {
        if (r.imag() == 0) {
            roots.insert(roots.end(), size_t(members), TComplex(r.real(), 0.0));
        } else {
            roots.push_back(r);
            roots.push_back(std::conj(r));
        }
    }
    return roots;
}

}  // namespace

TExactFromCoefficients ExactSystemOf(const TPolynomial& numerator, const TPolynomial& denominator)
{
    TExactFromCoefficients result;
    for (const bool inNumerator : {true, false}) {
        const TPolynomial& p = inNumerator ? numerator : denominator;
        const TRootsFound found = FindRoots(p);
        if (found.refusal) {
            result.refusal = found.refusal;
            result.inNumerator = inNumerator;
            return result;
        }
        (inNumerator ? result.sys.zeros : result.sys.poles) = OrderedRoots(p, found.roots);
    }
    result.sys.gain = numerator.front() / denominator.front();
    return result;
}
