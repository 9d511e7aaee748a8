#pragma once

#include <string>

// Why a typed root, a polynomial or a list of coefficients was not taken. Its words are made
// here alone; the limits in them are the record's.
struct TRefusal {
    enum Kind {
        OutsideThePlane,      // a typed root
        NotAPixel,            // a root given by its pixel
        RootOutsideThePlane,  // a root of a polynomial
        NoRoom,               // detail: "poles" or "zeros"
        NoCoefficients,
        NotFinite,
        LeadingZero,
        DegreeTooHigh,    // detail: the degree
        NotCoefficients,  // detail: the text as typed
        RootNotFinite,
        DampingOutOfRange,
        NaturalFrequencyNotPositive,
        GainNotUsable,
    } kind;
    std::string detail;

    // "outside the s-plane (-2..2 on both axes)", "does not fit: at most 8 poles", ...
    std::string Text() const;
};
