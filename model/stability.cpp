/*
 * Judges stability from the poles as placed, then adds a note when cancelling poles against zeros
 * would change the verdict. The overloads taking a system turn it into complex values and hand
 * them to the vector overloads, which do the work. Values match by exact equality, so a pole
 * merely close to a zero does not cancel.
 */
#include "model/stability.h"

#include "model/geometry.h"
#include "model/readouts.h"

#include <algorithm>

namespace {

// "1.000", "0.500 ± 1.000j" for a pair among the values, "0.500 - 1.000j" for a lone one.
std::string ValuesText(const std::vector<TComplex>& values)
{
    std::vector<std::string> texts;
    auto has = [&](TComplex v) {
        return std::find(values.begin(), values.end(), v) != values.end();
    };
    for (const TComplex& v : values) {
        const bool paired = v.imag() != 0 && has(std::conj(v));
        // The member with the positive imaginary part speaks for the pair.
        if (paired && v.imag() < 0)
            continue;
        const std::string text = RootValueText(v, paired          ? TRootShape::Pair
                                                  : v.imag() == 0 ? TRootShape::Real
                                                                  : TRootShape::Lone);
        if (std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(text);
    }
    std::string joined;
    for (size_t k = 0; k < texts.size(); ++k)
        joined += (k == 0 ? "" : k + 1 == texts.size() ? " and " : ", ") + texts[k];
    return joined;
}

}  // namespace

TRootSets CancelledRoots(const TSystem& sys)
{
    return CancelledRoots(PoleValues(sys), ZeroValues(sys));
}

TRootSets CancelledRoots(const std::vector<TComplex>& poles, const std::vector<TComplex>& zeros)
{
    TRootSets sets{poles, zeros};
    // Each match uses up one zero: poles 1, 1 with a single zero at 1 leave one pole at 1.
    for (auto pole = sets.poles.begin(); pole != sets.poles.end();) {
        const auto zero = std::find(sets.zeros.begin(), sets.zeros.end(), *pole);
        if (zero == sets.zeros.end()) {
            ++pole;
            continue;
        }
        sets.zeros.erase(zero);
        pole = sets.poles.erase(pole);
    }
    return sets;
}

TStabilityKind StabilityOfPoles(const std::vector<TComplex>& poles)
{
    TStabilityKind kind = TStabilityKind::Stable;
    for (const TComplex& p : poles) {
        // A repeated pole on the imaginary axis makes the response grow: one pole at 0 is
        // marginal, two are unstable.
        if (p.real() > 0 || (p.real() == 0 && std::count(poles.begin(), poles.end(), p) > 1))
            return TStabilityKind::Unstable;
        if (p.real() == 0)
            kind = TStabilityKind::Marginal;
    }
    return kind;
}

const char* StabilityWord(TStabilityKind kind)
{
    switch (kind) {
    case TStabilityKind::Stable: return "stable";
    case TStabilityKind::Marginal: return "marginally stable";
    case TStabilityKind::Unstable: return "unstable";
    }
    return "";
}

std::string TStability::Text() const
{
    return note.empty() ? StabilityWord(kind) : StabilityWord(kind) + (": " + note);
}

TStability StabilityOf(const TSystem& sys)
{
    return StabilityOf(PoleValues(sys), ZeroValues(sys));
}

TStability StabilityOf(const std::vector<TComplex>& placed, const std::vector<TComplex>& zeros)
{
    std::vector<TComplex> poles = placed;
    TStability stability{StabilityOfPoles(poles), {}};
    const std::vector<TComplex> left = CancelledRoots(placed, zeros).poles;
    // Cancelling only removes poles, so a different kind here means that some pole with a real
    // part of 0 or more was cancelled.
    if (StabilityOfPoles(left) == stability.kind)
        return stability;
    std::vector<TComplex> hidden;
    // Taking out the survivors leaves the cancelled poles, repeats counted: 0, 0 with one zero at
    // 0 leaves a single 0.
    for (const TComplex& p : left)
        poles.erase(std::find(poles.begin(), poles.end(), p));
    for (const TComplex& p : poles) {
        if (p.real() >= 0)
            hidden.push_back(p);
    }
    // The wording follows the number of poles, not of texts: a cancelled pair prints as one value
    // but takes the plural.
    stability.note = hidden.size() == 1
                         ? "the pole at " + ValuesText(hidden) + " is cancelled by a zero"
                         : "the poles at " + ValuesText(hidden) + " are cancelled by zeros";
    return stability;
}
