#pragma once

#include "model/system.h"

#include <string>

// The values the window reads out at the pointer, as text in the "C" locale.

// The s-plane at pane pixel (x, y): the value a root placed there would get
// ("s = -0.500 + 1.500j", ω upwards), or the root under the pointer ("pole -0.500 ± 1.500j
// ζ 0.316  ωn 1.581 rad/s", "zero -0.500  τ 2.000 s", a lone off-axis root as its value);
// then the counts ("poles 3/8  zeros 1/8").
std::string PlaneReadout(const TSystem& sys, int x, int y);

// |H(jw)| from the roots in double, and its geometry: the products of the distances from jw
// to the zeros and to the poles, whose quotient it is.
struct TMagnitudeGeometry {
    double zeroDistances = 1;
    double poleDistances = 1;
    double magnitude = 1;
};
TMagnitudeGeometry MagnitudeGeometry(const TSystem& sys, double w);

// A number with a fixed count of decimals, whatever the user's locale.
std::string Fixed(double value, int decimals);
