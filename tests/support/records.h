/*
 * Builds, reads back and compares TSystem records for tests. Roots go into a record through
 * WithRoots and come out through Poles and Zeros as vectors, which GoogleTest can compare and
 * print thanks to the TPoint helpers. SameRecord is the stricter check, for events that must leave
 * a record alone.
 */
#pragma once

#include "model/system.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <vector>

// Building and comparing system records in tests.

inline bool operator==(TPoint a, TPoint b)
{
    return a.x == b.x && a.y == b.y;
}
inline void PrintTo(TPoint p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}

// A fresh record holding exactly these roots, given as pane pixels, in this order.
inline TSystem WithRoots(const std::vector<TPoint>& poles, const std::vector<TPoint>& zeros = {})
{
    // Relies on both counts starting at 0, as they serve as write indexes; the lists must fit the
    // arrays.
    TSystem sys;
    for (TPoint p : poles)
        sys.PolePos[sys.NumPoles++] = p;
    for (TPoint z : zeros)
        sys.ZeroPos[sys.NumZeros++] = z;
    return sys;
}

// Copies just the entries in use; leftovers beyond the count do not show.
inline std::vector<TPoint> Poles(const TSystem& sys)
{
    return {sys.PolePos, sys.PolePos + sys.NumPoles};
}

inline std::vector<TPoint> Zeros(const TSystem& sys)
{
    return {sys.ZeroPos, sys.ZeroPos + sys.NumZeros};
}

inline bool AllFinite(const TSystem& sys)
{
    for (int i = 0; i < kSamples; ++i) {
        if (!std::isfinite(sys.FreqVector[i]) || !std::isfinite(sys.MagVector[i]))
            return false;
        if (!std::isfinite(sys.OutputVector[i]))
            return false;
    }
    // Covers the whole array, whatever NumQuotient says, so unused coefficients must be finite
    // too.
    for (float q : sys.QuotientCoef)
        if (!std::isfinite(q))
            return false;
    return true;
}

// Field by field, bit for bit: a whole-record comparison would also compare padding.
inline bool SameRecord(const TSystem& a, const TSystem& b)
{
    // Arrays bind by reference, so sizeof spans all their elements, unused ones included. Bitwise,
    // 0.0 and -0.0 differ, while identical NaNs match.
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    // A field added to TSystem has to be added here, or its changes go unnoticed.
    return same(a.NumPoles, b.NumPoles) && same(a.NumZeros, b.NumZeros) &&
           same(a.PolePos, b.PolePos) && same(a.ZeroPos, b.ZeroPos) &&
           same(a.FreqVector, b.FreqVector) && same(a.MagVector, b.MagVector) &&
           same(a.OutputVector, b.OutputVector) && same(a.QuotientCoef, b.QuotientCoef) &&
           same(a.NumQuotient, b.NumQuotient) && same(a.RealAxisSnap, b.RealAxisSnap) &&
           same(a.HitTolerance, b.HitTolerance) && same(a.OriginY, b.OriginY) &&
           same(a.SigmaPerPixel, b.SigmaPerPixel) && same(a.OmegaPerPixel, b.OmegaPerPixel) &&
           same(a.SigmaMin, b.SigmaMin) && same(a.SigmaMax, b.SigmaMax) &&
           same(a.OmegaMin, b.OmegaMin) && same(a.OmegaMax, b.OmegaMax);
}
