#pragma once

#include "model/exact.h"
#include "model/margins.h"
#include "state/state.h"

#include <optional>
#include <vector>

// What the views derive from the open loop L = K·G, the current system with its gain: each
// computed once for the last L asked about, however many views ask. A reference holds until
// the next call with another L.
const TMargins& MarginsOfLoop(const TExactSystem& open);
// T = L / (1 + L), where it is a system.
const std::optional<TExactSystem>& ClosedLoopOf(const TExactSystem& open);

// The poles whose place the design regions judge: the closed loop's while the locus is shown,
// else the current system's own.
std::vector<TComplex> JudgedPoles(const TZentrixState& state, const TExactSystem& current);
