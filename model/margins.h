#pragma once

#include "model/exact.h"

#include <optional>
#include <vector>

// The stability margins of an open loop L(s) under unity negative feedback, L an exact system
// with its gain (K·G for a loop gain K).

struct TMarginCrossing {
    double omega;   // rad/s
    double margin;  // the gain margin in dB at a phase crossover, the phase margin in degrees at a
                    // gain crossover
};

struct TMargins {
    // Where arg L(jw) = -180 degrees: each frequency with -20 log10 |L| there, ascending.
    std::vector<TMarginCrossing> phaseCrossovers;
    // Where |L(jw)| = 1: each frequency with 180 + arg L there, in (-180, 180], ascending.
    std::vector<TMarginCrossing> gainCrossovers;
    // The margin smallest in size of each kind, with its frequency. Without a crossover the
    // margin is infinite and its frequency unset; both are unset where the crossover is
    // undefined: a phase of -180 or a magnitude of 1 over a whole span of frequencies.
    std::optional<double> gainMarginDb, phaseCrossover;
    std::optional<double> phaseMarginDeg, gainCrossover;
};

// The crossovers are bracketed on a grid dense around every root and refined by bisection to
// the last bit; roots on the jw axis split the frequencies, since L jumps there.
TMargins MarginsOf(const TExactSystem& open);
