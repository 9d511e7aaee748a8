#pragma once

#include "model/polynomial.h"
#include "model/system.h"

#include <vector>

// Root geometry: between values of s and the pane pixels the record stores them as, and the
// rules by which a pixel meets a root.

// The pane's rows count downwards, but ω is read upwards, as every textbook draws the plane:
// the row above the real axis is ω = +1/72. Wherever a value is shown or written for other
// programs it is ValueAt's.
double OmegaAtRow(const TSystem& sys, double row);
double RowAtOmega(const TSystem& sys, double omega);
TComplex ValueAt(const TSystem& sys, TPoint pixel);
// The pixel whose value lies nearest to s, for s on the plane.
TPoint NearestPixel(const TSystem& sys, TComplex s);
// The value the classic responses compute with: the record's scale and offset, in the rows'
// own sign. A conjugate pair gives the responses the same values either way.
TComplex ResponseValueAt(const TSystem& sys, TPoint pixel);
std::vector<TComplex> PoleValues(const TSystem& sys);
std::vector<TComplex> ZeroValues(const TSystem& sys);

// Whether s lies on the s-plane pane: -kPlaneReach..kPlaneReach on both axes.
bool InPlane(const TSystem& sys, TComplex s);

// The entries of one kind in use: a count out of range is taken as far as the record goes.
struct TRootPixels {
    const TPoint* at;
    int count;
};
TRootPixels RootPixels(const TSystem& sys, bool pole);

// Whether a root lies within the hit tolerance of pixel (x, y).
bool Hits(const TSystem& sys, TPoint root, int x, int y);
// The first entry within the hit tolerance of (x, y), or -1.
int RootHit(const TSystem& sys, TRootPixels roots, int x, int y);
// Whether row y lies within the real-axis snap, and the row it snaps to.
bool NearAxis(const TSystem& sys, int y);
int SnappedRow(const TSystem& sys, int y);

// Whether entries k and k + 1 of a root list are a conjugate pair, told apart as pairs are
// appended: an off-axis entry followed by its mirror image.
bool PairAt(const TSystem& sys, TRootPixels roots, int k);
// The entries that make up the root of entry i: a pair's two, else i alone.
struct TRootEntries {
    int first;
    int size;
};
TRootEntries EntriesOf(const TSystem& sys, TRootPixels roots, int i);

// A root on the real axis, one of a conjugate pair, or an off-axis root without its mirror
// image (which only a file can hold).
enum class TRootShape { Real, Pair, Lone };
TRootShape ShapeOf(const TSystem& sys, TRootPixels roots, int i);
