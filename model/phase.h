#pragma once

#include "model/system.h"

// The phase of H(jw) and its group delay at kSamples frequencies: here the grid frequencies of a
// record, from its roots (an exact system's at any, model/exact_record.h).
struct TPhaseResponse {
    // The frequencies the values are taken at, rad/s, ascending: the grid.
    double Omega[kSamples];
    // arg H(jw) in degrees, continuous along the grid: it starts in (-180, 180] at the first
    // frequency and has no 360-degree jumps. A root on the jw axis turns it by 180 degrees at
    // its frequency, and that true jump is the only one left.
    double PhaseDeg[kSamples];
    // -d(phase)/dw in seconds, from one analytic term per root; roots on the axis add nothing
    // between grid frequencies.
    double GroupDelay[kSamples];
    // A root on the jw axis lies in (w[i-1], w[i]]: the curve breaks before sample i.
    bool BreakBefore[kSamples];
    // What the grid's phase adds, in radians, to the sum of the roots' angles (PhaseAt).
    double Offset;
};

TPhaseResponse CalcPhase(const TSystem& sys);

// The phase in degrees and the group delay in seconds at any frequency w of the grid's range,
// on the same branch as the grid's phase: offset is its Offset.
struct TPhasePoint {
    double phaseDeg;
    double groupDelay;
};
TPhasePoint PhaseAt(const TSystem& sys, double w, double offset);
