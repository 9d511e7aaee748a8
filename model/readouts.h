#pragma once

#include "model/exact.h"
#include "model/geometry.h"
#include "model/system.h"
#include "model/view.h"

#include <string>
#include <vector>

// The values the window reads out at the pointer, as text in the "C" locale.

// The s-plane at pane pixel (x, y): the value a root placed there would get
// ("s = -0.500 + 1.500j", ω upwards), or the root under the pointer ("pole -0.500 ± 1.500j
// ζ 0.316  ωn 1.581 rad/s", "zero -0.500  τ 2.000 s", a lone off-axis root as its value);
// then the counts ("poles 3/8  zeros 1/8").
std::string PlaneReadout(const TSystem& sys, int x, int y);
// The same of an exact system that record shows at its roots' nearest pixels, every root inside
// the plane: a root's exact value.
std::string PlaneReadout(const TSystem& record, const TExactSystem& sys, int x, int y);
// The same at screen point at of a chart's map, tolerance the least difference the pointer tells
// apart: a root within the hit tolerance, or the value a root placed there would get.
std::string PlaneReadout(const TExactSystem& sys, const TPlaneMap& map, TScreenPoint at,
                         double tolerance);

// Over the root locus: the gain K there (four significant digits) and the closed loop's pole
// with its ζ and ωn, or τ on the real axis ("K 2.5  closed-loop pole -0.500 ± 1.500j  ζ 0.316
// ωn 1.581 rad/s").
std::string LocusReadout(double k, TComplex s);

// |H(jw)| from the roots in double, and its geometry: the products of the distances from jw
// to the zeros and to the poles, whose quotient it is.
struct TMagnitudeGeometry {
    double zeroDistances = 1;
    double poleDistances = 1;
    double magnitude = 1;
};
TMagnitudeGeometry MagnitudeGeometry(const std::vector<TComplex>& zeros,
                                     const std::vector<TComplex>& poles, double w);
TMagnitudeGeometry MagnitudeGeometry(const TSystem& sys, double w);
// 20 log10 of a magnitude above zero.
double Decibels(double magnitude);

// A number with a fixed count of decimals, whatever the user's locale; never "-0.000".
std::string Fixed(double value, int decimals);

// A root's value with three decimals: "-0.500" on the axis, "-0.500 ± 1.500j" for a pair,
// "-0.500 - 1.500j" for a lone off-axis root.
std::string RootValueText(TComplex s, TRootShape shape);
// The natural frequency ωn and the damping ratio ζ of a complex root.
double NaturalFrequency(TComplex s);
double DampingRatio(TComplex s);
