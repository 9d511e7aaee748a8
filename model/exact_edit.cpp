/*
 * Edits root lists in which a conjugate pair is simply two neighbouring entries that mirror each
 * other exactly; no flag marks it. AddRoot writes such neighbours and RemoveRootAt recognises them
 * through PairAt, so the order of a list carries meaning. Checks run before the first change, and
 * an empty optional means success.
 */
#include "model/exact_edit.h"

#include <cmath>

namespace {

std::vector<TComplex>& RootsOf(TExactSystem& sys, bool pole)
{
    return pole ? sys.poles : sys.zeros;
}

bool Finite(TComplex s)
{
    return std::isfinite(s.real()) && std::isfinite(s.imag());
}

}  // namespace

bool PairAt(const std::vector<TComplex>& roots, size_t k)
{
    return k + 1 < roots.size() && roots[k].imag() != 0 && roots[k + 1] == std::conj(roots[k]);
}

std::optional<TRefusal> AddRoot(TExactSystem& sys, bool pole, TComplex s)
{
    if (!Finite(s))
        return TRefusal{TRefusal::RootNotFinite, {}};
    std::vector<TComplex>& roots = RootsOf(sys, pole);
    const size_t entries = s.imag() == 0 ? 1 : 2;
    // A pair needs both places at once: with one place left, a real root still fits and a pair is
    // refused.
    if (roots.size() + entries > size_t(kMaxRoots))
        return TRefusal{TRefusal::NoRoom, pole ? "poles" : "zeros"};
    if (entries == 2)
        roots.push_back(std::conj(s));
    roots.push_back(s);
    return std::nullopt;
}

void RemoveRootAt(TExactSystem& sys, bool pole, size_t i)
{
    std::vector<TComplex>& roots = RootsOf(sys, pole);
    if (i >= roots.size())
        return;
    const size_t count = PairAt(roots, i) ? 2 : 1;
    roots.erase(roots.begin() + std::ptrdiff_t(i), roots.begin() + std::ptrdiff_t(i + count));
}

std::optional<TRefusal> PairOf(double zeta, double wn, TComplex& s)
{
    // Negated so that a NaN, for which these comparisons are false, is refused too.
    if (!(zeta >= 0 && zeta < 1))
        return TRefusal{TRefusal::DampingOutOfRange, {}};
    if (!(wn > 0 && std::isfinite(wn)))
        return TRefusal{TRefusal::NaturalFrequencyNotPositive, {}};
    // + 0.0: an undamped pair lies on the axis at sigma 0, not -0.
    s = {-zeta * wn + 0.0, wn * std::sqrt(1 - zeta * zeta)};
    return std::nullopt;
}

std::optional<TRefusal> CheckGain(double gain)
{
    if (!std::isfinite(gain) || gain == 0)
        return TRefusal{TRefusal::GainNotUsable, {}};
    return std::nullopt;
}
