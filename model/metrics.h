#pragma once

#include "model/exact.h"
#include "model/stability.h"
#include "model/system.h"

#include <optional>
#include <vector>

// Figures of merit of a system from its exact continuous-time response. An unset value is
// undefined for that system.
struct TMetrics {
    TStability stability;
    double dcGain = 0;  // H(0), signed; infinite with a pole at the origin
    // The step response: rise time 10-90 %, the largest value relative to the final value, the
    // 2 % settling time. Defined where the transfer function is stable; those relative to the
    // final value need a non-zero one. A response that approaches its final value from one side
    // has no peak time.
    std::optional<double> finalValue, riseTime, peak, peakTime, overshootPercent, settlingTime;
    // The largest |H(jw)| over the plotted band (infinite on a pole of the axis), and
    // the first w where |H| falls below |H(0)|/sqrt(2) for a finite non-zero DC gain.
    double peakMagnitude = 0, peakFrequency = 0;
    std::optional<double> bandwidth;
    // The impulses of the step response at t = 0, highest derivative first: 2, 3 is
    // 2 delta'(t) + 3 delta(t).
    std::vector<double> stepImpulses;
};

// The response's figures from the transfer function with its gain, where a pole and a zero
// equal in value cancel, the peak magnitude over omegaMin..omegaMax; the stability from the
// poles as placed. Where complex roots do not all come with their mirror images, the DC gain and
// the step are those of the real polynomials, as the time responses take them, and the
// magnitude figures those of the roots as placed, as the magnitude response takes them.
TMetrics MetricsOf(const TExactSystem& sys, double omegaMin, double omegaMax);
// The record's system over the plotted 0.1..100 rad/s.
TMetrics MetricsOf(const TSystem& sys);
