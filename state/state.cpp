/*
 * Loads and hands out the glyph pictures, tells whether the plane holds a system's roots, and
 * words the messages for a system that is not shown.
 */
#include "state/state.h"

#include "model/geometry.h"
#include "platform/resource.h"

#include <algorithm>

void TZentrixState::LoadBitmaps()
{
    hPoleBitmap = LoadBitmap("Pole_Bitmap");
    hZeroBitmap = LoadBitmap("Zero_Bitmap");
    hPole1Bitmap = LoadBitmap("Pole1_Bitmap");
    hZero1Bitmap = LoadBitmap("Zero1_Bitmap");
    hPole2Bitmap = LoadBitmap("Pole2_Bitmap");
    hZero2Bitmap = LoadBitmap("Zero2_Bitmap");
    hPole3Bitmap = LoadBitmap("Pole3_Bitmap");
    hZero3Bitmap = LoadBitmap("Zero3_Bitmap");
    hPole4Bitmap = LoadBitmap("Pole4_Bitmap");
    hZero4Bitmap = LoadBitmap("Zero4_Bitmap");
}

// n indexes the table of pointers directly and has to be 0 to 4.
const QImage& TZentrixState::PoleBitmap(int n) const
{
    const QImage* glyphs[5] = {&hPoleBitmap, &hPole1Bitmap, &hPole2Bitmap, &hPole3Bitmap,
                               &hPole4Bitmap};
    return *glyphs[n];
}

const QImage& TZentrixState::ZeroBitmap(int n) const
{
    const QImage* glyphs[5] = {&hZeroBitmap, &hZero1Bitmap, &hZero2Bitmap, &hZero3Bitmap,
                               &hZero4Bitmap};
    return *glyphs[n];
}

QString NotLoadedText(int n)
{
    return QStringLiteral("slot %1: not loaded").arg(n);
}

bool TZentrixState::PlaneShows(int n) const
{
    // Each root is tested against the plane of record n. A system with no roots passes, as all_of
    // is true of an empty list; a classic one passes without a test.
    const auto inPlane = [&](TComplex s) { return InPlane(System[n], s); };
    return Classic[n] || (std::all_of(Exact[n].poles.begin(), Exact[n].poles.end(), inPlane) &&
                          std::all_of(Exact[n].zeros.begin(), Exact[n].zeros.end(), inPlane));
}

QString OutsidePlaneText(int n)
{
    return n == 0 ? QStringLiteral("Roots outside the plane: edit them in the System window")
                  : QStringLiteral("Slot %1: roots outside the plane").arg(n);
}

// A new field has to be compared here too, or a change of it would count as no change.
bool operator==(const TLoopView& a, const TLoopView& b)
{
    return a.locus == b.locus && a.negative == b.negative && a.closedLoop == b.closedLoop;
}
