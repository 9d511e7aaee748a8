/*
 * Finds a closed loop from its characteristic polynomial. Both functions that need its roots pass
 * it to ExactSystemOf as the denominator under the numerator 1, so what comes back as poles is the
 * loop's.
 */
#include "model/closed_loop.h"

#include "model/exact_coefficients.h"

#include <algorithm>

TPolynomial CharacteristicPolynomial(const TExactSystem& open, double k)
{
    TPolynomial den = ExpandRoots(open.poles);
    TPolynomial num = ExpandRoots(open.zeros);
    const double weight = k * open.gain;
    if (num.size() > den.size())
        den.insert(den.begin(), num.size() - den.size(), 0.0);
    // Lines the constant terms up: one pole at -1, no zeros, gain 2 and k 3 add 6 to the last
    // entry of [1, 1], giving [1, 7].
    const size_t offset = den.size() - num.size();
    for (size_t i = 0; i < num.size(); ++i)
        den[offset + i] += weight * num[i];
    // 1 + K·gain = 0 drops the degree; an all-zero polynomial stays as one 0.
    const auto first = std::find_if(den.begin(), den.end() - 1, [](double c) { return c != 0; });
    den.erase(den.begin(), first);
    return den;
}

std::vector<TComplex> ClosedLoopPoles(const TExactSystem& open, double k)
{
    const TPolynomial p = CharacteristicPolynomial(open, k);
    if (p.front() == 0)
        return {};
    // A refusal leaves poles empty, so it looks the same as a constant polynomial.
    return ExactSystemOf({1.0}, p).sys.poles;
}

std::optional<TExactSystem> ClosedLoopSystem(const TExactSystem& open, double k)
{
    const TPolynomial p = CharacteristicPolynomial(open, k);
    if (k == 0 || p.front() == 0)
        return std::nullopt;
    const TExactFromCoefficients found = ExactSystemOf({1.0}, p);
    if (found.refusal)
        return std::nullopt;
    TExactSystem closed;
    closed.poles = found.sys.poles;
    closed.zeros = open.zeros;
    closed.gain = k * open.gain / p.front();
    return closed;
}
