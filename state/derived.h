#pragma once

#include "model/metrics.h"
#include "model/system.h"

#include <optional>

// The metrics of the five systems the windows show, each computed once for what it depends on:
// a slot's once per Recall, the current system's once per edit, however often they are shown.
class TMetricsCache {
public:
    // The metrics of System[n]; recomputed only when system differs from the one last asked
    // for in what the metrics are made from.
    const TMetrics& Of(int n, const TSystem& system);
    // Whether Of(n, system) would answer without computing.
    bool Holds(int n, const TSystem& system) const;

private:
    struct TEntry {
        TSystem system;
        TMetrics metrics;
    };
    std::optional<TEntry> entries_[5];
};

// Whether a and b hold the same roots in the same entries and the same geometry and frequency
// grid, to the bit: all a system's derived values are made from these, its responses aside.
bool SameSource(const TSystem& a, const TSystem& b);
