/*
 * Converts between values of s and pane pixels, and decides which pixel meets a root and which
 * entries form a conjugate pair. Values shown to users negate the rows so that ω grows upwards,
 * while ResponseValueAt keeps the rows' own sign; the two must not be mixed. RootPixels bounds the
 * record's counts before the hit and pair tests index its entries.
 */
#include "model/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool Near(int a, int b, int tolerance)
{
    return std::abs(a - b) <= tolerance;
}

std::vector<TComplex> Values(const TSystem& sys, TRootPixels roots)
{
    std::vector<TComplex> values;
    for (int i = 0; i < roots.count; ++i)
        values.push_back(ValueAt(sys, roots.at[i]));
    return values;
}

}  // namespace

// Counted from the origin pixel, so that each value is the correctly rounded (144 - y) / 72.
double OmegaAtRow(const TSystem& sys, double row)
{
    return (kPlaneOrigin - row) * (sys.OmegaMax - sys.OmegaMin) / kPlaneSize;
}

double RowAtOmega(const TSystem& sys, double omega)
{
    // Undoes OmegaAtRow, without rounding: with OmegaMin -2 and 1/72 per pixel, ω = 1 gives row
    // 72.
    return (-omega - sys.OmegaMin) / sys.OmegaPerPixel;
}

TPoint NearestPixel(const TSystem& sys, TComplex s)
{
    // The casts need s on or near the plane, as a far value would not fit int16_t.
    return {int16_t(std::lround((s.real() - sys.SigmaMin) / sys.SigmaPerPixel)),
            int16_t(std::lround(RowAtOmega(sys, s.imag())))};
}

TComplex ValueAt(const TSystem& sys, TPoint pixel)
{
    return {(pixel.x - kPlaneOrigin) * (sys.SigmaMax - sys.SigmaMin) / kPlaneSize,
            OmegaAtRow(sys, pixel.y)};
}

TComplex ResponseValueAt(const TSystem& sys, TPoint pixel)
{
    // On that same scale row 143 gives -1/72 here, but +1/72 from ValueAt.
    return {pixel.x * sys.SigmaPerPixel + sys.SigmaMin, pixel.y * sys.OmegaPerPixel + sys.OmegaMin};
}

std::vector<TComplex> PoleValues(const TSystem& sys)
{
    return Values(sys, RootPixels(sys, true));
}

std::vector<TComplex> ZeroValues(const TSystem& sys)
{
    return Values(sys, RootPixels(sys, false));
}

bool InPlane(const TSystem& sys, TComplex s)
{
    // The edges count as inside; a NaN part fails its comparisons and so lies outside.
    return s.real() >= sys.SigmaMin && s.real() <= sys.SigmaMax && s.imag() >= sys.OmegaMin &&
           s.imag() <= sys.OmegaMax;
}

TRootPixels RootPixels(const TSystem& sys, bool pole)
{
    return pole ? TRootPixels{sys.PolePos, std::clamp<int>(sys.NumPoles, 0, kMaxRoots)}
                : TRootPixels{sys.ZeroPos, std::clamp<int>(sys.NumZeros, 0, kMaxRoots)};
}

bool Hits(const TSystem& sys, TPoint root, int x, int y)
{
    // The area is a square with its edges included: at tolerance 3, a root 3 off in both x and y
    // is hit.
    return Near(root.x, x, sys.HitTolerance) && Near(root.y, y, sys.HitTolerance);
}

int RootHit(const TSystem& sys, TRootPixels roots, int x, int y)
{
    for (int i = 0; i < roots.count; ++i) {
        if (Hits(sys, roots.at[i], x, y))
            return i;
    }
    return -1;
}

bool NearAxis(const TSystem& sys, int y)
{
    return Near(y, sys.OriginY, sys.RealAxisSnap);
}

int SnappedRow(const TSystem& sys, int y)
{
    return NearAxis(sys, y) ? sys.OriginY : y;
}

bool PairAt(const TSystem& sys, TRootPixels roots, int k)
{
    const TPoint* at = roots.at;
    // A root on the axis is its own mirror image, so without the first test a double real root
    // would pass as a pair. With OriginY 144, row 100 pairs with row 188.
    return at[k].y != sys.OriginY && k + 1 < roots.count && at[k + 1].x == at[k].x &&
           at[k + 1].y == 2 * sys.OriginY - at[k].y;
}

// Pairs are told apart from the first entry on, as they were appended.
TRootEntries EntriesOf(const TSystem& sys, TRootPixels roots, int i)
{
    // Steps over whole pairs: in rows 100, 188, 100, 188 at one x, entries 1 and 2 also mirror
    // each other, but the walk goes from 0 to 2.
    TRootEntries entries{0, 1};
    for (int k = 0; k <= i; k += entries.size)
        entries = {k, PairAt(sys, roots, k) ? 2 : 1};
    return entries;
}

TRootShape ShapeOf(const TSystem& sys, TRootPixels roots, int i)
{
    if (EntriesOf(sys, roots, i).size == 2)
        return TRootShape::Pair;
    // An off-axis entry is Lone even if its mirror image stands elsewhere in the list, not next to
    // it.
    return roots.at[i].y == sys.OriginY ? TRootShape::Real : TRootShape::Lone;
}
