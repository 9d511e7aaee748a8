#pragma once

#include "model/exact.h"

#include <optional>
#include <vector>

// The root locus of 1 + K·G(s) = 0, G an exact system with its gain: the closed loop's poles
// under unity negative feedback as K runs from 0.

struct TLocusPoint {
    double k;
    TComplex s;
};

struct TLocusCrossing {
    double k;
    double omega;  // >= 0: the mirror branch crosses at -omega
};

struct TLocus {
    // One per open-loop pole, in G's order, from the pole as |K| grows; consecutive points lie
    // within 2 % of their distance from the origin.
    std::vector<std::vector<TLocusPoint>> branches;
    // Where G has more poles than zeros: the point the asymptotes leave and their angles in
    // degrees, 0 <= angle < 360, ascending.
    std::optional<double> centroid;
    std::vector<double> asymptoteAnglesDeg;
    // Where branches meet and part (break-away and break-in points), |K| ascending.
    std::vector<TLocusPoint> breakPoints;
    // Where a branch crosses the jw axis, |K| ascending.
    std::vector<TLocusCrossing> crossings;
};

struct TLocusOptions {
    double reach = kPlaneReach;  // the view shows -reach..reach on both axes
    // |K| at the end; by default where every branch lies outside the view or on its zero.
    std::optional<double> kMax;
    bool negative = false;  // K from 0 down to -K max: the complementary locus
};

// nullopt for a G with more zeros than poles, whose extra branches would come from infinity.
// Where G has as many zeros as poles and 1 + K·gain reaches 0, a branch passes through
// infinity: the locus ends just before.
std::optional<TLocus> RootLocus(const TExactSystem& open, const TLocusOptions& options);
