#include "model/placement.h"

#include "model/export.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Places one list of roots; the positive member of a pair first, so that when it comes with
// its mirror image the other member is taken as placed.
std::string PlaceAll(TSystem& sys, bool pole, std::vector<TComplex> roots, double& largestError)
{
    std::sort(roots.begin(), roots.end(),
              [](TComplex a, TComplex b) { return a.imag() > b.imag(); });
    std::vector<bool> placed(roots.size(), false);
    for (size_t i = 0; i < roots.size(); ++i) {
        if (placed[i])
            continue;
        const int before = pole ? sys.NumPoles : sys.NumZeros;
        if (std::string refusal = PlaceRoot(sys, pole, roots[i]); !refusal.empty())
            return refusal;
        const int added = (pole ? sys.NumPoles : sys.NumZeros) - before;
        double error = std::numeric_limits<double>::infinity();
        for (int k = before; k < before + added; ++k)
            error = std::min(
                error, std::abs(roots[i] - ValueAt(sys, (pole ? sys.PolePos : sys.ZeroPos)[k])));
        largestError = std::max(largestError, error);
        if (added == 2) {
            size_t partner = i;
            for (size_t k = i + 1; k < roots.size(); ++k) {
                if (!placed[k] &&
                    (partner == i || std::abs(roots[k] - std::conj(roots[i])) <
                                         std::abs(roots[partner] - std::conj(roots[i]))))
                    partner = k;
            }
            if (partner != i)
                placed[partner] = true;
        }
    }
    return "";
}

}  // namespace

std::string PlaceRoot(TSystem& sys, bool pole, TComplex s)
{
    if (!InPlane(sys, s))
        return "outside the s-plane (-2..2 on both axes)";
    // Placed as a click on the conjugate's pixel: the pair's two entries in the order they always
    // had, so that the file of a typed system stays the same.
    const TPoint pixel = NearestPixel(sys, std::conj(s));
    int x = pixel.x, y = pixel.y;
    if (!(pole ? sys.CreatePole(x, y) : sys.CreateZero(x, y)))
        return pole ? "does not fit: at most 8 poles" : "does not fit: at most 8 zeros";
    return "";
}

std::string StoredNote(const TSystem& sys, TComplex asked, TComplex stored)
{
    if (stored == asked)
        return "";
    const TComplex nearest = ValueAt(sys, NearestPixel(sys, asked));
    if (stored == nearest)
        return "pixel grid 1/72";
    if (stored.imag() == 0 && nearest.imag() != 0)
        return "snapped onto the real axis";
    return "snapped onto the root beside it";
}

TPlacement PlaceCoefficients(TSystem& sys, const TPolynomial& numerator,
                             const TPolynomial& denominator)
{
    const struct {
        const TPolynomial& coefficients;
        bool pole;
        const char* name;
    } parts[] = {{numerator, false, "numerator"}, {denominator, true, "denominator"}};
    TSystem placed = sys;
    TPlacement result;
    for (const auto& part : parts) {
        const TRootsFound found = FindRoots(part.coefficients);
        std::string refusal = found.refusal;
        for (const TComplex& root : found.roots) {
            if (refusal.empty() && !InPlane(sys, root))
                refusal = "a root lies outside the s-plane (-2..2 on both axes)";
        }
        if (refusal.empty())
            refusal = PlaceAll(placed, part.pole, found.roots, result.largestError);
        if (!refusal.empty())
            return {std::string(part.name) + ": " + refusal, 0.0};
    }
    sys = placed;
    result.gain = numerator.front() / denominator.front();
    return result;
}

std::string GainNotKept(const TPlacement& placement)
{
    if (!placement.refusal.empty() || placement.gain == 1.0)
        return "";
    return "gain " + ExactText(placement.gain) + " not kept: systems have gain 1";
}
