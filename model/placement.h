#pragma once

#include "model/geometry.h"
#include "model/polynomial.h"
#include "model/system.h"

#include <string>

// Typed roots and polynomials placed on the pixel grid as clicks are.

// Places a root given by its value as a click on its nearest pixel would, with the snapping
// and the conjugate partner of an off-axis root. "" when placed, else why not (outside the
// pane, or beyond the capacity); a refusal changes nothing.
std::string PlaceRoot(TSystem& sys, bool pole, TComplex s);
// Why a root asked for at s was stored at another value: "pixel grid 1/72" when it only went
// to its nearest pixel, "snapped onto the real axis", "snapped onto the root beside it"; ""
// when it was stored exactly. Both values as the upper member of a pair.
std::string StoredNote(const TSystem& sys, TComplex asked, TComplex stored);

struct TPlacement {
    std::string refusal;        // "" when placed
    double largestError = 0.0;  // the largest distance between a root and its stored value
    double gain = 1.0;          // the ratio of the leading coefficients, which roots do not keep
};
// Adds the roots of the numerator as zeros and of the denominator as poles, each on its
// nearest pixel as PlaceRoot does. A refusal (see FindRoots, and roots outside the pane)
// changes nothing.
TPlacement PlaceCoefficients(TSystem& sys, const TPolynomial& numerator,
                             const TPolynomial& denominator);
// "gain G not kept: systems have gain 1" when the placement dropped a gain other than 1, else "".
std::string GainNotKept(const TPlacement& placement);
