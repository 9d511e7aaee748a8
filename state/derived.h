#pragma once

#include "model/metrics.h"
#include "model/phase.h"
#include "model/system.h"

#include <optional>

// Whether a and b hold the same roots in the same entries and the same geometry and frequency
// grid, to the bit: all a system's derived values are made from these, its responses aside.
bool SameSource(const TSystem& a, const TSystem& b);

// What a window derives from each of the five systems it shows, computed once for what it is
// made from: a slot's once per Recall, the current system's once per edit, however often the
// window shows it.
template <typename T, T (*Compute)(const TSystem&)>
class TDerivedCache {
public:
    // The value for System[n]; computed again only when system differs from the one last
    // asked for in what the value is made from.
    const T& Of(int n, const TSystem& system)
    {
        if (!Holds(n, system))
            entries_[n] = TEntry{system, Compute(system)};
        return entries_[n]->value;
    }
    // Whether Of(n, system) would answer without computing.
    bool Holds(int n, const TSystem& system) const
    {
        return entries_[n] && SameSource(entries_[n]->system, system);
    }

private:
    struct TEntry {
        TSystem system;
        T value;
    };
    std::optional<TEntry> entries_[5];
};

using TMetricsCache = TDerivedCache<TMetrics, MetricsOf>;
using TPhaseCache = TDerivedCache<TPhaseResponse, CalcPhase>;
