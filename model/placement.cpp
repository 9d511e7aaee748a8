#include "model/placement.h"

#include "model/export.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::optional<TRefusal> Create(TSystem& sys, bool pole, int x, int y)
{
    if (!(pole ? sys.CreatePole(x, y) : sys.CreateZero(x, y)))
        return TRefusal{TRefusal::NoRoom, pole ? "poles" : "zeros"};
    return std::nullopt;
}

// Places one list of roots; the positive member of a pair first, so that when it comes with
// its mirror image the other member is taken as placed.
std::optional<TRefusal> PlaceAll(TSystem& sys, bool pole, std::vector<TComplex> roots,
                                 double& largestError)
{
    std::sort(roots.begin(), roots.end(),
              [](TComplex a, TComplex b) { return a.imag() > b.imag(); });
    std::vector<bool> placed(roots.size(), false);
    for (size_t i = 0; i < roots.size(); ++i) {
        if (placed[i])
            continue;
        const int before = RootPixels(sys, pole).count;
        if (std::optional<TRefusal> refusal = PlaceRoot(sys, pole, roots[i]))
            return refusal;
        const TRootPixels stored = RootPixels(sys, pole);
        const int added = stored.count - before;
        double error = std::numeric_limits<double>::infinity();
        for (int k = before; k < stored.count; ++k)
            error = std::min(error, std::abs(roots[i] - ValueAt(sys, stored.at[k])));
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
    return std::nullopt;
}

// A root found from coefficients carries their rounding: one beyond the plane's edge by no
// more than that lies on it, as the double root of (s + 2)^2 found at -2 - 3e-15.
TComplex OntoTheEdge(const TSystem& sys, TComplex root)
{
    const double slack = 1e-12 * std::max(1.0, std::abs(root));
    const auto onto = [slack](double v, double low, double high) {
        if (v < low && v >= low - slack)
            return low;
        return v > high && v <= high + slack ? high : v;
    };
    return {onto(root.real(), sys.SigmaMin, sys.SigmaMax),
            onto(root.imag(), sys.OmegaMin, sys.OmegaMax)};
}

}  // namespace

std::optional<TRefusal> PlaceRoot(TSystem& sys, bool pole, TComplex s)
{
    if (!InPlane(sys, s))
        return TRefusal{TRefusal::OutsideThePlane, {}};
    // Placed as a click on the conjugate's pixel: the pair's two entries in the order they always
    // had, so that the file of a typed system stays the same.
    const TPoint pixel = NearestPixel(sys, std::conj(s));
    return Create(sys, pole, pixel.x, pixel.y);
}

// Checked in double first: int() of a value beyond int's range is undefined.
std::optional<TRefusal> PlaceAtPixel(TSystem& sys, bool pole, double x, double y)
{
    const auto pixel = [](double v) { return v >= 0 && v < kPlaneSize && v == std::trunc(v); };
    if (!pixel(x) || !pixel(y))
        return TRefusal{TRefusal::NotAPixel, {}};
    return Create(sys, pole, int(x), int(y));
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
        TPlacement::Part part;
    } parts[] = {{numerator, false, TPlacement::Numerator},
                 {denominator, true, TPlacement::Denominator}};
    TSystem placed = sys;
    TPlacement result;
    for (const auto& part : parts) {
        TRootsFound found = FindRoots(part.coefficients);
        std::optional<TRefusal> refusal = found.refusal;
        for (TComplex& root : found.roots) {
            root = OntoTheEdge(sys, root);
            if (!refusal && !InPlane(sys, root))
                refusal = TRefusal{TRefusal::RootOutsideThePlane, {}};
        }
        if (!refusal)
            refusal = PlaceAll(placed, part.pole, found.roots, result.largestError);
        if (refusal) {
            TPlacement refused;
            refused.refusal = refusal;
            refused.refusedPart = part.part;
            return refused;
        }
    }
    sys = placed;
    result.gain = numerator.front() / denominator.front();
    return result;
}

std::string TPlacement::RefusalText() const
{
    return (refusedPart == Numerator ? "numerator: " : "denominator: ") + refusal->Text();
}

std::string GainNotKept(const TPlacement& placement)
{
    if (placement.refusal || placement.gain == 1.0)
        return "";
    return "gain " + ExactText(placement.gain) + " not kept: systems have gain 1";
}
