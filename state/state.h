#pragma once

#include "model/exact.h"
#include "model/ranges.h"
#include "model/regions.h"
#include "model/system.h"
#include "state/geometry.h"

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>

// The loop under unity negative feedback, as the views show it: the open loop is the current
// system, its gain the loop gain K and the rest G; each view is off until the user asks for it.
struct TLoopView {
    bool locus = false;       // the root locus of G over the s-plane, the closed loop's poles at K
    bool negative = false;    // the complementary locus, K below 0
    bool closedLoop = false;  // the time pane shows the closed loop; the plots mark the margins
};
bool operator==(const TLoopView& a, const TLoopView& b);

// The state the panes draw, owned by the main window for the whole run.
// System[0] is the current system; 1..4 are the comparison slots.
struct TZentrixState {
    TSystem System[5];
    // The system each record shows. A classic one is held by its record exactly and computed
    // as ever; any other is drawn at its roots' nearest pixels.
    TExactSystem Exact[5];
    bool Classic[5] = {true, true, true, true, true};
    // The current system's ranges and unit of frequency as the user set them.
    TRanges Ranges;
    // The ranges in force of each system that is not classic or has ranges set (what its file
    // set, the rest from its roots); none for the others, whose views stay as ever. A live move
    // keeps those of the system it began with, so that its views hold still under it.
    std::optional<TViewRanges> InForce[5];
    int16_t Overlay[5] = {1, 0, 0, 0, 0};
    // Whether slot n holds a system read from a file; until then it holds the start-up record.
    bool Loaded[5] = {};
    int16_t ShowStep = 1;
    int16_t ScaleLinear = 1;
    std::string FileName = "*.ztx";
    TLoopView Loop;
    TDesignRegions Regions;

    QImage hPoleBitmap, hZeroBitmap;
    QImage hPole1Bitmap, hZero1Bitmap, hPole2Bitmap, hZero2Bitmap;
    QImage hPole3Bitmap, hZero3Bitmap, hPole4Bitmap, hZero4Bitmap;

    // Loads the ten glyph pictures from the resources.
    void LoadBitmaps();
    // Whether the panes draw system n: the current system always, a slot while its flag is set.
    bool Shown(int n) const { return n == 0 || Overlay[n] != 0; }
    // Whether System[n] is a system: the current system always, a slot once loaded. The
    // windows beyond the classic panes show no values for a slot that is not.
    bool HoldsSystem(int n) const { return n == 0 || Loaded[n]; }
    // Whether the s-plane pane can draw system n truly: no root of it lies outside the plane.
    bool PlaneShows(int n) const;
    // The glyphs of system n: 0 the current system, 1..4 the slots.
    const QImage& PoleBitmap(int n) const;
    const QImage& ZeroBitmap(int n) const;
};

// What those windows say instead: "slot 3: not loaded".
QString NotLoadedText(int n);
// What the s-plane pane says of system n where it cannot draw it.
QString OutsidePlaneText(int n);
