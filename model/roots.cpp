/*
 * Copies a system's poles and zeros out to a snapshot and back, and compares two snapshots. The
 * copies take both arrays whole, whatever the counts say, while the comparison looks at the
 * counted entries alone and sorts them first.
 */
#include "model/roots.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

std::vector<TPoint> Sorted(const TPoint* roots, int count)
{
    // The clamp keeps a negative or oversized count from reading outside the array; -1 gives an
    // empty set.
    std::vector<TPoint> sorted(roots, roots + std::clamp(count, 0, kMaxRoots));
    std::sort(sorted.begin(), sorted.end(),
              [](TPoint a, TPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return sorted;
}

bool SameSet(const TPoint* a, int countA, const TPoint* b, int countB)
{
    const std::vector<TPoint> left = Sorted(a, countA);
    const std::vector<TPoint> right = Sorted(b, countB);
    // Lengths are compared too, so a double pole differs from a single one at the same place.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](TPoint p, TPoint q) { return p.x == q.x && p.y == q.y; });
}

}  // namespace

TRoots RootsOf(const TSystem& sys)
{
    TRoots roots;
    roots.NumPoles = sys.NumPoles;
    roots.NumZeros = sys.NumZeros;
    std::copy(std::begin(sys.PolePos), std::end(sys.PolePos), roots.PolePos);
    std::copy(std::begin(sys.ZeroPos), std::end(sys.ZeroPos), roots.ZeroPos);
    return roots;
}

void SetRoots(TSystem& sys, const TRoots& roots)
{
    sys.NumPoles = roots.NumPoles;
    sys.NumZeros = roots.NumZeros;
    std::copy(std::begin(roots.PolePos), std::end(roots.PolePos), sys.PolePos);
    std::copy(std::begin(roots.ZeroPos), std::end(roots.ZeroPos), sys.ZeroPos);
}

bool SameRoots(const TRoots& a, const TRoots& b)
{
    return SameSet(a.PolePos, a.NumPoles, b.PolePos, b.NumPoles) &&
           SameSet(a.ZeroPos, a.NumZeros, b.ZeroPos, b.NumZeros);
}
