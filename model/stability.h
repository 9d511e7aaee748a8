#pragma once

#include "model/polynomial.h"
#include "model/system.h"

#include <string>
#include <vector>

// The roots as values with each pole and zero on one pixel taken out: the transfer function
// they leave.
struct TRootSets {
    std::vector<TComplex> poles, zeros;
};
TRootSets CancelledRoots(const TSystem& sys);
// The same of roots as values: a pole and a zero equal in value cancel.
TRootSets CancelledRoots(const std::vector<TComplex>& poles, const std::vector<TComplex>& zeros);

// "stable" (every pole left of the jw axis), "marginally stable" (none right of it, none of
// those on it repeated) or "unstable".
enum class TStabilityKind { Stable, Marginal, Unstable };
TStabilityKind StabilityOfPoles(const std::vector<TComplex>& poles);
const char* StabilityWord(TStabilityKind kind);

struct TStability {
    TStabilityKind kind = TStabilityKind::Stable;
    // Where a zero hides the pole that decides it: "the pole at 1.000 is cancelled by a zero".
    std::string note;
    // "stable", "unstable: the pole at 1.000 is cancelled by a zero"
    std::string Text() const;
};
// Decided on the poles as placed: a pole that a zero cancels still leaves a state that grows,
// though the transfer function no longer shows it.
TStability StabilityOf(const TSystem& sys);
TStability StabilityOf(const std::vector<TComplex>& poles, const std::vector<TComplex>& zeros);
