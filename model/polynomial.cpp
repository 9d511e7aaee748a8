/*
 * Reads, expands, divides, differentiates and evaluates real polynomials, and finds their roots.
 * Coefficients run from the highest power down, so {1, 4, 4} is s^2 + 4s + 4. FindRoots refuses
 * unusable input first, takes approximate roots from Eigen, merges clusters that stand for one
 * repeated root, and last makes conjugates mirror each other exactly. The merging refines a
 * cluster's mean by Newton's method and keeps it only if the polynomial and its derivatives vanish
 * there within rounding.
 */
#include "model/polynomial.h"

#include <unsupported/Eigen/Polynomials>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// Whether p and its first m - 1 derivatives vanish at s as far as their evaluation in double
// can tell: each value within a few times the rounding bound of its Horner scheme.
bool IsRootOfMultiplicity(TPolynomial p, TComplex s, int m)
{
    // Taken from the size of the original p, before the loop replaces it by its derivatives. For
    // (s + 2)^2 at -2 the bound runs 1, 6, 16 and the slack is 12 epsilon, so a value up to about
    // 4e-14 counts as zero.
    const double slack = 4.0 * double(p.size()) * std::numeric_limits<double>::epsilon();
    for (int j = 0; j < m; ++j, p = Derivative(p)) {
        double bound = 0;
        for (double c : p)
            bound = bound * std::abs(s) + std::abs(c);
        if (std::abs(Evaluate(p, s)) > slack * bound)
            return false;
    }
    return true;
}

// An m-fold root is a simple root of the (m - 1)-th derivative, where Newton's method
// converges fast from the cluster's mean.
TComplex Refined(const TPolynomial& p, TComplex s, int m)
{
    TPolynomial q = p;
    for (int j = 1; j < m; ++j)
        q = Derivative(q);
    const TPolynomial slope = Derivative(q);
    for (int step = 0; step < 8; ++step) {
        const TComplex value = Evaluate(q, s), derivative = Evaluate(slope, s);
        if (value == 0.0 || derivative == 0.0)
            break;
        const TComplex next = s - value / derivative;
        // Only a step that shrinks the residual is taken; once rounding dominates, the last better
        // s is kept.
        if (std::abs(Evaluate(q, next)) >= std::abs(value))
            break;
        s = next;
    }
    return s;
}

bool ClosedUnderConjugation(std::vector<TComplex> members)
{
    auto order = [](TComplex a, TComplex b) {
        return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
    };
    // Both lists are sorted by the same strict order and compared exactly, so the order of the
    // members does not matter but a difference in the last bit does.
    std::vector<TComplex> mirrored(members.size());
    std::transform(members.begin(), members.end(), mirrored.begin(),
                   [](TComplex c) { return std::conj(c); });
    std::sort(members.begin(), members.end(), order);
    std::sort(mirrored.begin(), mirrored.end(), order);
    return members == mirrored;
}

// The eigenvalues spread a root of multiplicity m over a circle of radius about eps^(1/m)
// (0.011 for m = 8). A cluster whose mean p cannot tell from an m-fold root is taken as one;
// roots that the rounding can tell apart stay apart.
void MergeRepeatedRoots(const TPolynomial& p, std::vector<TComplex>& roots)
{
    const int n = int(roots.size());
    std::vector<bool> merged(size_t(n), false);
    // The highest multiplicity goes first: a triple root also passes as a double one, and starting
    // from 2 would split it into a pair and a leftover.
    for (int m = n; m >= 2; --m) {
        for (int i = 0; i < n; ++i) {
            if (merged[size_t(i)])
                continue;
            std::vector<int> members;
            for (int k = 0; k < n; ++k)
                if (!merged[size_t(k)])
                    members.push_back(k);
            // The number of unmerged roots does not depend on i, so no other i can do better for
            // this m.
            if (int(members.size()) < m)
                break;
            // The candidates are the m unmerged roots nearest to root i, itself included at
            // distance 0.
            std::stable_sort(members.begin(), members.end(), [&](int a, int b) {
                return std::abs(roots[size_t(a)] - roots[size_t(i)]) <
                       std::abs(roots[size_t(b)] - roots[size_t(i)]);
            });
            members.resize(size_t(m));
            std::vector<TComplex> values;
            for (int k : members)
                values.push_back(roots[size_t(k)]);
            TComplex mean =
                std::accumulate(values.begin(), values.end(), TComplex(0.0)) / double(m);
            // A cluster that mirrors itself stands for a real root; clearing the rounding left in
            // the imaginary part keeps Newton's steps on the real axis.
            if (ClosedUnderConjugation(values))
                mean.imag(0.0);
            const TComplex root = Refined(p, mean, m);
            if (!IsRootOfMultiplicity(p, root, m))
                continue;
            // Newton's method on a derivative may reach a multiple root from far off: the
            // members must be spread about it as rounding spreads them.
            const double spread = 16 * std::pow(std::numeric_limits<double>::epsilon(), 1.0 / m) *
                                  std::max(1.0, std::abs(root));
            // For a root of magnitude up to 1 the spread allowed is about 2.4e-7 for m = 2 and
            // 0.18 for m = 8.
            if (std::any_of(values.begin(), values.end(),
                            [&](TComplex v) { return std::abs(v - root) > spread; }))
                continue;
            for (int k : members) {
                roots[size_t(k)] = root;
                merged[size_t(k)] = true;
            }
        }
    }
}

}  // namespace

std::optional<TRefusal> ParseCoefficients(std::string_view text, TPolynomial& coefficients)
{
    coefficients.clear();
    const char* at = text.data();
    const char* end = at + text.size();
    const auto skipSpaces = [end](const char* p) {
        while (p != end && (*p == ' ' || *p == '\t'))
            ++p;
        return p;
    };
    while (true) {
        double value = 0;
        const auto [number, error] = std::from_chars(skipSpaces(at), end, value);
        const char* stop = skipSpaces(number);
        // Each number must be followed by a comma or the end, so empty text, "1 2" and a trailing
        // comma are refused, as is a number out of double's range. On refusal the coefficients
        // read so far stay in the output.
        if (error != std::errc() || (stop != end && *stop != ','))
            return TRefusal{TRefusal::NotCoefficients, std::string(text)};
        coefficients.push_back(value);
        if (stop == end)
            return std::nullopt;
        at = stop + 1;
    }
}

TPolynomial ExpandRoots(const std::vector<TComplex>& roots)
{
    std::vector<TComplex> product{1.0};
    for (const TComplex& root : roots) {
        product.push_back(0.0);
        // Multiplies by (s - root) in place, from the back so that product[k - 1] still holds its
        // old value. Roots -1 and -2 give {1}, {1, 1}, {1, 3, 2}; no roots give {1}.
        for (size_t k = product.size() - 1; k > 0; --k)
            product[k] -= root * product[k - 1];
    }
    // The imaginary parts are dropped; for roots that come with their mirror images they are only
    // rounding.
    TPolynomial real(product.size());
    std::transform(product.begin(), product.end(), real.begin(),
                   [](TComplex c) { return c.real(); });
    return real;
}

std::vector<double> StepImpulses(const TPolynomial& numerator, const TPolynomial& denominator)
{
    // The denominator must not be empty, or this wraps around, and its leading coefficient must
    // not be zero.
    const size_t n = denominator.size() - 1;
    TPolynomial remainder = numerator;
    std::vector<double> quotient;
    // Long division stops before the quotient's constant term, which over the step's 1/s is a jump
    // and not an impulse. For {1, 3, 5} over {1, 1} the one pass gives q = 1 and leaves {2, 5}, so
    // the result is {1}.
    while (remainder.size() > n + 1) {
        const double q = remainder.front() / denominator.front();
        for (size_t k = 0; k <= n; ++k)
            remainder[k] -= q * denominator[k];
        remainder.erase(remainder.begin());
        quotient.push_back(q);
    }
    return quotient;
}

TPolynomial Derivative(const TPolynomial& p)
{
    // A constant gives the empty polynomial, which Evaluate takes as 0.
    const size_t degree = p.empty() ? 0 : p.size() - 1;
    TPolynomial derivative(degree);
    for (size_t k = 0; k < degree; ++k)
        derivative[k] = p[k] * double(degree - k);
    return derivative;
}

TComplex Evaluate(const TPolynomial& p, TComplex s)
{
    TComplex value = 0.0;
    for (double c : p)
        value = value * s + c;
    return value;
}

TRootsFound FindRoots(const TPolynomial& p, int maxDegree)
{
    if (p.empty())
        return {{}, TRefusal{TRefusal::NoCoefficients, {}}};
    if (!std::all_of(p.begin(), p.end(), [](double c) { return std::isfinite(c); }))
        return {{}, TRefusal{TRefusal::NotFinite, {}}};
    if (p.front() == 0.0)
        return {{}, TRefusal{TRefusal::LeadingZero, {}}};
    const int degree = int(p.size()) - 1;
    if (degree > maxDegree)
        return {{}, TRefusal{TRefusal::DegreeTooHigh, std::to_string(degree)}};
    if (degree == 0)
        return {};
    // Eigen's solver expects the constant term first, the reverse of the order used here.
    Eigen::VectorXd lowestFirst(degree + 1);
    for (int k = 0; k <= degree; ++k)
        lowestFirst[k] = p[size_t(degree - k)];
    Eigen::PolynomialSolver<double, Eigen::Dynamic> solver(lowestFirst);
    std::vector<TComplex> roots(solver.roots().begin(), solver.roots().end());
    MergeRepeatedRoots(p, roots);
    // Real input gives conjugates equal up to rounding; make each pair exact.
    for (TComplex& r : roots) {
        // Only the lower member is rewritten, as the mirror image of the root nearest to its
        // conjugate; the upper one keeps its value.
        if (r.imag() < 0) {
            const auto partner =
                std::min_element(roots.begin(), roots.end(), [&](TComplex a, TComplex b) {
                    return std::abs(a - std::conj(r)) < std::abs(b - std::conj(r));
                });
            r = std::conj(*partner);
        }
    }
    return {roots, std::nullopt};
}
