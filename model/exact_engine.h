#pragma once

#include "model/exact.h"

#include <vector>

// The responses of an exact system, in double, at any frequencies and any times.

// n frequencies from lo to hi rad/s, equally spaced in their logarithm, both ends included.
std::vector<double> LogFrequencies(double lo, double hi, int n);
// n times from 0 to tMax s, equally spaced, both ends included.
std::vector<double> UniformTimes(double tMax, int n);

struct TFrequencyResponse {
    std::vector<double> magnitude;  // |H(jw)|: infinite on a pole of the jw axis, 0 on a zero
    // arg H(jw) in degrees, continuous along the frequencies: in (-180, 180] at the first, and a
    // root on the jw axis turns it by 180 degrees at its frequency, the only jump left.
    std::vector<double> phaseDeg;
    std::vector<double> groupDelay;  // -d(phase)/dw in s
};
// Fills out for the frequencies omega (rad/s, ascending), reusing its storage.
void CalcFrequencyResponse(const TExactSystem& sys, const std::vector<double>& omega,
                           TFrequencyResponse& out);

// 20 log10 |H|.
double MagnitudeDb(double magnitude);

// |H(jw)|^2 without the gain at n frequencies: the product of the squared distances from jw to
// the zeros over that to the poles, in this order for every caller.
void SquaredMagnitudes(const std::vector<TComplex>& zeros, const std::vector<TComplex>& poles,
                       const double* omega, size_t n, double* out);
double SquaredMagnitude(const std::vector<TComplex>& zeros, const std::vector<TComplex>& poles,
                        double omega);

struct TTimeResponse {
    // The response for t > 0 at each time; at t = 0 its limit from the right.
    std::vector<double> value;
    // The impulses at t = 0, highest derivative first: 2, 3 is 2 delta'(t) + 3 delta(t). The
    // impulse response has them once the numerator's degree reaches the denominator's, the step
    // once it passes it.
    std::vector<double> impulses;
};
// Fills out for the impulse (step false) or the step response at the times t (s, ascending,
// t >= 0), reusing its storage.
void CalcTimeResponse(const TExactSystem& sys, bool step, const std::vector<double>& t,
                      TTimeResponse& out);
