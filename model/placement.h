#pragma once

#include "model/geometry.h"
#include "model/polynomial.h"
#include "model/system.h"

#include <optional>
#include <string>

// Typed roots and polynomials placed on the pixel grid as clicks are.

// Places a root given by its value as a click on its nearest pixel would, with the snapping
// and the conjugate partner of an off-axis root; refused outside the pane and beyond the
// capacity, changing nothing.
std::optional<TRefusal> PlaceRoot(TSystem& sys, bool pole, TComplex s);
// Places a root at pane pixel (x, y) as a click there would; refused where (x, y) is not a
// pixel of the pane (whole numbers 0..kPlaneSize - 1) and beyond the capacity.
std::optional<TRefusal> PlaceAtPixel(TSystem& sys, bool pole, double x, double y);
// Why a root asked for at s was stored at another value: "pixel grid 1/72" when it only went
// to its nearest pixel, "snapped onto the real axis", "snapped onto the root beside it"; ""
// when it was stored exactly. Both values as the upper member of a pair.
std::string StoredNote(const TSystem& sys, TComplex asked, TComplex stored);

struct TPlacement {
    std::optional<TRefusal> refusal;
    enum Part { Numerator, Denominator } refusedPart = Numerator;
    double largestError = 0.0;  // the largest distance between a root and its stored value
    double gain = 1.0;          // the ratio of the leading coefficients, which roots do not keep

    // Of a refused placement: "denominator: a root lies outside the s-plane (-2..2 on both axes)"
    std::string RefusalText() const;
};
// Adds the roots of the numerator as zeros and of the denominator as poles, each on its
// nearest pixel as PlaceRoot does. A refusal (see FindRoots, and roots outside the pane)
// changes nothing.
TPlacement PlaceCoefficients(TSystem& sys, const TPolynomial& numerator,
                             const TPolynomial& denominator);
// "gain G not kept: systems have gain 1" when the placement dropped a gain other than 1, else "".
std::string GainNotKept(const TPlacement& placement);
