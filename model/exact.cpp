/*
 * Compares exact systems and ranges, and converts between a record's pixel roots and exact values.
 * ExactOf reads a record's values; ClassicRootsOf goes the other way and succeeds only if PixelsOf
 * takes each value to a pixel and back unchanged.
 */
#include "model/exact.h"

#include "model/geometry.h"

#include <algorithm>

namespace {

// The entries of one kind, or false when a value is no pixel's of the plane.
bool PixelsOf(const TSystem& grid, const std::vector<TComplex>& values, TPoint* pixels)
{
    // Writes to pixels without a bound of its own and may have filled part of them before
    // returning false; ClassicRootsOf checks the counts against kMaxRoots first and drops its
    // roots on failure.
    for (size_t k = 0; k < values.size(); ++k) {
        if (!InPlane(grid, values[k]))
            return false;
        pixels[k] = NearestPixel(grid, values[k]);
        if (ValueAt(grid, pixels[k]) != values[k])
            return false;
    }
    return true;
}

std::vector<TComplex> Sorted(std::vector<TComplex> values)
{
    std::sort(values.begin(), values.end(), [](TComplex a, TComplex b) {
        return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
    });
    return values;
}

}  // namespace

bool operator==(const TExactSystem& a, const TExactSystem& b)
{
    // Order counts here, unlike in SameSystem: the same roots listed in another order compare
    // unequal.
    return a.gain == b.gain && a.poles == b.poles && a.zeros == b.zeros;
}

bool operator!=(const TExactSystem& a, const TExactSystem& b)
{
    return !(a == b);
}

bool SameSystem(const TExactSystem& a, const TExactSystem& b)
{
    return a.gain == b.gain && Sorted(a.poles) == Sorted(b.poles) &&
           Sorted(a.zeros) == Sorted(b.zeros);
}

bool TRanges::IsSet() const
{
    return *this != TRanges{};
}

bool TRanges::SpansSet() const
{
    // Clears the unit in a copy, so that only a span or a sample count can still differ from the
    // default.
    TRanges spans = *this;
    spans.hertz = false;
    return spans.IsSet();
}

bool operator==(const TRanges& a, const TRanges& b)
{
    return a.planeReach == b.planeReach && a.omegaMin == b.omegaMin && a.omegaMax == b.omegaMax &&
           a.tMax == b.tMax && a.samples == b.samples && a.hertz == b.hertz;
}

bool operator!=(const TRanges& a, const TRanges& b)
{
    return !(a == b);
}

TExactSystem ExactOf(const TSystem& sys)
{
    return {1, PoleValues(sys), ZeroValues(sys)};
}

std::optional<TRoots> ClassicRootsOf(const TExactSystem& sys)
{
    if (sys.gain != 1 || sys.poles.size() > size_t(kMaxRoots) ||
        sys.zeros.size() > size_t(kMaxRoots))
        return std::nullopt;
    const TSystem grid;
    TRoots roots;
    if (!PixelsOf(grid, sys.poles, roots.PolePos) || !PixelsOf(grid, sys.zeros, roots.ZeroPos))
        return std::nullopt;
    roots.NumPoles = int16_t(sys.poles.size());
    roots.NumZeros = int16_t(sys.zeros.size());
    return roots;
}
