#pragma once

#include "model/polynomial.h"
#include "model/roots.h"
#include "model/system.h"

#include <optional>
#include <vector>

// A system as exact values: H(s) = gain * prod(s - zeros) / prod(s - poles), its roots anywhere.
// Up to kMaxRoots poles and kMaxRoots zeros; a root off the real axis is followed by its mirror
// image, as the record keeps its pairs.
struct TExactSystem {
    double gain = 1;  // never 0
    std::vector<TComplex> poles, zeros;
};
bool operator==(const TExactSystem& a, const TExactSystem& b);
bool operator!=(const TExactSystem& a, const TExactSystem& b);
// Whether both have the same gain and the same poles and zeros, whatever their order.
bool SameSystem(const TExactSystem& a, const TExactSystem& b);

// What the user set of the views; what is unset comes from the roots (model/ranges.h).
struct TRanges {
    std::optional<double> planeReach;          // the s-plane shows -reach..reach on both axes
    std::optional<double> omegaMin, omegaMax;  // rad/s
    std::optional<double> tMax;                // s
    std::optional<int> samples;                // of the frequency grid, and of the time grid
    bool hertz = false;                        // frequencies shown in Hz
    bool IsSet() const;
    // Whether a span or the samples are set: the unit alone leaves the views' extent as it is.
    bool SpansSet() const;
};
bool operator==(const TRanges& a, const TRanges& b);
bool operator!=(const TRanges& a, const TRanges& b);

// The record's system: each root at ValueAt, gain 1.
TExactSystem ExactOf(const TSystem& sys);
// The roots of the record that holds sys exactly, when one does: the gain is 1 and every root is
// the value of a pixel of the plane (ValueAt of a new record, bit for bit).
std::optional<TRoots> ClassicRootsOf(const TExactSystem& sys);
