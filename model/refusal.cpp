/*
 * Words each kind of refusal, taking the limits from the constants that set them so that message
 * and limit cannot drift apart. Several texts are only predicates, such as "is not a finite
 * number", and need the caller to put the subject in front.
 */
#include "model/refusal.h"

#include "model/export.h"
#include "model/polynomial.h"
#include "model/quote.h"
#include "model/system.h"

namespace {

std::string PlaneRange()
{
    return "the s-plane (" + ExactText(-kPlaneReach) + ".." + ExactText(kPlaneReach) +
           " on both axes)";
}

}  // namespace

std::string TRefusal::Text() const
{
    // Without a default label, compilers can warn when a new kind has no text; the empty string
    // after the switch serves only values outside the enumeration.
    switch (kind) {
    case OutsideThePlane: return "outside " + PlaneRange();
    case NotAPixel:
        return "is not a pixel of the pane (whole numbers 0.." + std::to_string(kPlaneSize - 1) +
               ")";
    case RootOutsideThePlane: return "a root lies outside " + PlaneRange();
    case NoRoom: return "does not fit: at most " + std::to_string(kMaxRoots) + " " + detail;
    case NoCoefficients: return "no coefficients";
    case NotFinite: return "a coefficient is not a finite number";
    case LeadingZero: return "the leading coefficient is zero";
    case DegreeTooHigh: return "degree " + detail + " is above " + std::to_string(kMaxDegree);
    // The typed list may be of any length, so it is quoted shortened.
    case NotCoefficients: return QuoteTyped(detail) + " is not a list of numbers as A,B,C";
    case RootNotFinite: return "is not a finite number";
    case DampingOutOfRange: return "a pair needs 0 ≤ ζ < 1";
    case NaturalFrequencyNotPositive: return "a pair needs ωn > 0";
    case GainNotUsable: return "the gain must be a finite number other than 0";
    }
    return "";
}
