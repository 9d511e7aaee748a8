#include "model/system.h"

#include "model/geometry.h"

#include <cmath>

namespace {

// Snaps a new root onto the real axis and onto the first existing root it lands near, then
// appends it (with its mirror image when off the axis). Refuses what would not fit, leaving
// the record and x, y as they were.
bool CreateRoot(int16_t& count, TPoint* roots, const TSystem& sys, int& x, int& y)
{
    int snappedX = x;
    int snappedY = SnappedRow(sys, y);
    if (const int hit = RootHit(sys, {roots, count}, snappedX, snappedY); hit >= 0) {
        snappedX = roots[hit].x;
        snappedY = roots[hit].y;
    }
    const bool onAxis = NearAxis(sys, snappedY);
    const int added = onAxis ? 1 : 2;
    if (count + added > kMaxRoots)
        return false;
    x = snappedX;
    y = snappedY;
    roots[count++] = TPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    if (!onAxis)
        roots[count++] = TPoint{static_cast<int16_t>(x), static_cast<int16_t>(2 * sys.OriginY - y)};
    return true;
}

// Removes the first root hit by the point directly or through its mirror image, and for a
// point off the axis also the next such root (its conjugate partner). Later entries move
// down; the vacated last entry keeps its value.
void DeleteRoot(int16_t& count, TPoint* roots, const TSystem& sys, int x, int y)
{
    const int mirror = 2 * sys.OriginY - y;
    const bool nearAxis = NearAxis(sys, y);
    bool removedOne = false;
    int i = 0;
    while (i < count) {
        if (!Hits(sys, roots[i], x, y) && !Hits(sys, roots[i], x, mirror)) {
            ++i;
            continue;
        }
        --count;
        for (int k = i; k < count; ++k)
            roots[k] = roots[k + 1];
        if (nearAxis || removedOne)
            return;
        removedOne = true;
    }
}

// Removes entry i and, when it belongs to a conjugate pair, its partner.
void RemoveRootAt(int16_t& count, TPoint* roots, const TSystem& sys, int i)
{
    const TRootEntries entries = EntriesOf(sys, {roots, count}, i);
    count = static_cast<int16_t>(count - entries.size);
    for (int k = entries.first; k < count; ++k)
        roots[k] = roots[k + entries.size];
}

}  // namespace

TSystem::TSystem()
    : NumPoles(0), NumZeros(0), PolePos(), ZeroPos(), FreqVector(), MagVector(), OutputVector(),
      QuotientCoef(), NumQuotient(0), RealAxisSnap(0), HitTolerance(0), OriginY(0),
      SigmaPerPixel(0), OmegaPerPixel(0), SigmaMin(0), SigmaMax(0), OmegaMin(0), OmegaMax(0)
{
    RealAxisSnap = kRealAxisSnap;
    HitTolerance = kHitTolerance;
    NumPoles = 0;
    NumZeros = 0;
    MakeFreqVector(0);
    OriginY = kPlaneOrigin;
    SigmaMin = -kPlaneReach;
    SigmaMax = kPlaneReach;
    OmegaMin = -kPlaneReach;
    OmegaMax = kPlaneReach;
    SigmaPerPixel = (SigmaMax - SigmaMin) / kPlaneSize;
    OmegaPerPixel = (OmegaMax - OmegaMin) / kPlaneSize;
}

int TSystem::AreaOK(int x, int y) const
{
    return x >= 0 && x <= kPlaneSize && y >= 0 && y <= kPlaneSize ? 1 : 0;
}

TPoint TSystem::ReturnPole(int i) const
{
    return PolePos[i];
}

TPoint TSystem::ReturnZero(int i) const
{
    return ZeroPos[i];
}

bool TSystem::CreatePole(int& x, int& y)
{
    return CreateRoot(NumPoles, PolePos, *this, x, y);
}

bool TSystem::CreateZero(int& x, int& y)
{
    return CreateRoot(NumZeros, ZeroPos, *this, x, y);
}

int TSystem::IsPole(int x, int y) const
{
    return RootHit(*this, RootPixels(*this, true), x, y) >= 0 ? 1 : 0;
}

int TSystem::IsZero(int x, int y) const
{
    return RootHit(*this, RootPixels(*this, false), x, y) >= 0 ? 1 : 0;
}

void TSystem::DeletePole(int x, int y)
{
    DeleteRoot(NumPoles, PolePos, *this, x, y);
}

void TSystem::DeleteZero(int x, int y)
{
    DeleteRoot(NumZeros, ZeroPos, *this, x, y);
}

void TSystem::RemovePoleAt(int i)
{
    RemoveRootAt(NumPoles, PolePos, *this, i);
}

void TSystem::RemoveZeroAt(int i)
{
    RemoveRootAt(NumZeros, ZeroPos, *this, i);
}

void TSystem::EraseSystem(int16_t ShowStep)
{
    NumZeros = 0;
    NumPoles = 0;
    CalcGetOutput(ShowStep);
}

void TSystem::MakeFreqVector(int kind)
{
    if (kind != 0) {
        for (int i = 0; i < kSamples; ++i)
            FreqVector[i] = static_cast<float>((i + 1) * 0.7866141732283465);
        return;
    }
    const double first = std::log10(kLowestFrequency);
    const double last = std::log10(kHighestFrequency);
    for (int i = 0; i < kSamples; ++i)
        FreqVector[i] =
            static_cast<float>(std::pow(10.0, first + i * (last - first) / (kSamples - 1)));
}
