#pragma once

#include "model/metrics.h"
#include "model/phase.h"
#include "model/system.h"
#include "state/state.h"

#include <optional>

// Whether a and b hold the same roots in the same entries and the same geometry and frequency
// grid, to the bit: all a system's derived values are made from these, its responses aside.
bool SameSource(const TSystem& a, const TSystem& b);

// The frequency band of a system whose views are not the classic ones.
struct TFrequencyBand {
    double omegaMin, omegaMax;  // rad/s
};

// What a system's derived values are made from: its record, the exact system where the record
// cannot hold it, and the band in force where that is not the classic one.
struct TSource {
    TSystem record;
    std::optional<TExactSystem> exact;
    std::optional<TFrequencyBand> band;
};
TSource SourceOf(const TZentrixState& state, int n);
bool SameSource(const TSource& a, const TSource& b);
// The band in force of system n where it is not the classic one, as SourceOf gives it.
std::optional<TFrequencyBand> BandOf(const TZentrixState& state, int n);
// What the phase plot draws system n from: the band is the plot's, the current system's, so
// that every curve is taken at the same frequencies.
TSource PhaseSourceOf(const TZentrixState& state, int n);
// The exact system the values of a source come from: its own, else its record's.
TExactSystem ExactOfSource(const TSource& source);

// What a window derives from each of the five systems it shows, computed once for what it is
// made from: a slot's once per Recall, the current system's once per edit, however often the
// window shows it.
template <typename T, T (*Compute)(const TSource&)>
class TDerivedCache {
public:
    // The value for System[n]; computed again only when source differs from the one last
    // asked for.
    const T& Of(int n, const TSource& source)
    {
        if (!Holds(n, source))
            entries_[n] = TEntry{source, Compute(source)};
        return entries_[n]->value;
    }
    // Whether Of(n, source) would answer without computing.
    bool Holds(int n, const TSource& source) const
    {
        return entries_[n] && SameSource(entries_[n]->source, source);
    }

private:
    struct TEntry {
        TSource source;
        T value;
    };
    std::optional<TEntry> entries_[5];
};

// The metrics of a classic system with no ranges set from its record, of any other from its
// exact system over its band. The phase without a band as the classic window has it: of a
// classic system from its record, of any other from its exact system on the record's grid; over
// a band, of the exact system at kSamples frequencies spread evenly in their logarithm over it.
TMetrics MetricsOfSource(const TSource& source);
TPhaseResponse PhaseOfSource(const TSource& source);
// The phase and the group delay at any w on the branch of curve, PhaseOfSource's of source.
TPhasePoint PhaseOfSourceAt(const TSource& source, const TPhaseResponse& curve, double w);

using TMetricsCache = TDerivedCache<TMetrics, MetricsOfSource>;
using TPhaseCache = TDerivedCache<TPhaseResponse, PhaseOfSource>;
