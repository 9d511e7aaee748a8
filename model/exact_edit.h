#pragma once

#include "model/exact.h"
#include "model/polynomial.h"
#include "model/refusal.h"

#include <optional>
#include <vector>

// Edits of an exact system with values as given: no grid, no plane, no snapping.

// Whether entries k and k + 1 of a root list are a conjugate pair: an off-axis root and its
// mirror image.
bool PairAt(const std::vector<TComplex>& roots, size_t k);

// Appends s, as a conjugate pair (its mirror image first, as a typed pair has always been
// stored) when it lies off the real axis; refused, changing nothing, when s is not finite or
// beyond the capacity.
std::optional<TRefusal> AddRoot(TExactSystem& sys, bool pole, TComplex s);
// Removes entry i and, for a pair, its partner.
void RemoveRootAt(TExactSystem& sys, bool pole, size_t i);

// The upper member of the pair of damping ratio zeta and natural frequency wn:
// sigma = -zeta wn, omega = wn sqrt(1 - zeta^2). Refused unless 0 <= zeta < 1 and wn > 0.
std::optional<TRefusal> PairOf(double zeta, double wn, TComplex& s);

// Refused unless the gain is finite and not 0.
std::optional<TRefusal> CheckGain(double gain);
