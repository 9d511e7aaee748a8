#pragma once

#include "model/polynomial.h"

#include <optional>
#include <string>
#include <vector>

// The design regions over the s-plane: where the closed loop's poles should lie.
struct TDesignRegions {
    std::optional<double> zetaMin;               // a wedge: damping ratio at least this
    std::optional<double> settlingTime;          // s: the half-plane sigma <= -4 / Ts
    std::optional<double> omegaNMin, omegaNMax;  // rad/s: the natural frequency's band
    bool grid = false;                           // lines of constant zeta and omega n
    bool IsSet() const;
    // Whether a requirement is set: the grid alone constrains nothing.
    bool Constrains() const;
};
bool operator==(const TDesignRegions& a, const TDesignRegions& b);

// Why the regions cannot be kept: the first value at fault, named as the dialog names it, and
// what it must be ("Ts 0: must be above 0"); nothing when they can.
std::optional<std::string> RegionsRefusal(const TDesignRegions& regions);

// Whether s lies where every requirement that is set wants it: its damping ratio -sigma / |s| at
// least zeta min (the origin, the wedge's apex, included), sigma at most -4 / Ts and |s| within the
// band.
bool MeetsRegions(const TDesignRegions& regions, TComplex s);

// The wedge's edge in the upper half-plane as a unit direction from the origin: (-zeta,
// sqrt(1 - zeta^2)); its mirror image is the lower edge.
TComplex WedgeEdge(double zeta);
// The settling half-plane's edge: sigma = -4 / Ts.
double SettlingSigma(double settlingTime);

// The grid's lines of constant damping ratio: 0.1 to 0.9.
std::vector<double> GridDampings();
// Its arcs of constant natural frequency: the round values within reach, about count of them.
std::vector<double> GridFrequencies(double reach, int count);
