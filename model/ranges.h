#pragma once

#include "model/exact.h"

// The views' ranges in force: what the user set, the rest from the roots.
struct TViewRanges {
    double planeReach;          // the s-plane shows -reach..reach on both axes
    double omegaMin, omegaMax;  // rad/s
    double tMax;                // s
    int samples;                // of the frequency grid, and of the time grid
};

// From the roots: the frequencies span at least a decade below the smallest non-zero root
// magnitude and a decade above the largest; the time runs until the slowest stable mode has
// fallen to 1 % (4.6 / |sigma| of the slowest pole), or over a span an unstable or marginal
// system can be read in. What set holds takes the place of what the roots give.
TViewRanges RangesOf(const TExactSystem& sys, const TRanges& set);
