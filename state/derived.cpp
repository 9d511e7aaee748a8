/*
 * Chooses what a system's metrics and phase are computed from and by which calculation. SourceOf
 * gathers the inputs from the shared state, MetricsOfSource and PhaseOfSource turn them into
 * values, and SameSource tells whether two sets of inputs are alike, so that a cache can keep its
 * entry. A band in the source leads to the exact calculations over that band.
 */
#include "state/derived.h"

#include "model/exact_engine.h"
#include "model/exact_record.h"

#include <algorithm>
#include <cstring>

namespace {

bool SameBits(const void* a, const void* b, size_t size)
{
    // A NaN matches its own bits here, where == would force a recomputation at every call; 0.0 and
    // -0.0 count as different.
    return std::memcmp(a, b, size) == 0;
}

bool SameEntries(const TPoint* a, const TPoint* b, int count)
{
    return std::equal(a, a + count, b, [](TPoint p, TPoint q) { return p.x == q.x && p.y == q.y; });
}

}  // namespace

bool SameSource(const TSystem& a, const TSystem& b)
{
    const double geometryA[] = {a.SigmaPerPixel, a.OmegaPerPixel, a.SigmaMin,
                                a.SigmaMax,      a.OmegaMin,      a.OmegaMax};
    const double geometryB[] = {b.SigmaPerPixel, b.OmegaPerPixel, b.SigmaMin,
                                b.SigmaMax,      b.OmegaMin,      b.OmegaMax};
    // The counts come first, so that SameEntries may read as many entries from b as from a.
    return a.NumPoles == b.NumPoles && a.NumZeros == b.NumZeros &&
           SameEntries(a.PolePos, b.PolePos, a.NumPoles) &&
           SameEntries(a.ZeroPos, b.ZeroPos, a.NumZeros) && a.RealAxisSnap == b.RealAxisSnap &&
           a.HitTolerance == b.HitTolerance && a.OriginY == b.OriginY &&
           SameBits(geometryA, geometryB, sizeof geometryA) &&
           SameBits(a.FreqVector, b.FreqVector, sizeof a.FreqVector);
}

std::optional<TFrequencyBand> BandOf(const TZentrixState& state, int n)
{
    const std::optional<TViewRanges>& inForce = state.InForce[n];
    if (!inForce)
        return std::nullopt;
    return TFrequencyBand{inForce->omegaMin, inForce->omegaMax};
}

TSource SourceOf(const TZentrixState& state, int n)
{
    return {state.System[n],
            state.Classic[n] ? std::nullopt : std::optional<TExactSystem>(state.Exact[n]),
            BandOf(state, n)};
}

TSource PhaseSourceOf(const TZentrixState& state, int n)
{
    TSource source = SourceOf(state, n);
    // This replaces the slot's own band even when the current system has none; the slot's curve is
    // then taken on its record's grid.
    source.band = BandOf(state, 0);
    return source;
}

TExactSystem ExactOfSource(const TSource& source)
{
    return source.exact ? *source.exact : ExactOf(source.record);
}

bool SameSource(const TSource& a, const TSource& b)
{
    const bool sameBand = a.band.has_value() == b.band.has_value() &&
                          (!a.band || SameBits(&*a.band, &*b.band, sizeof(TFrequencyBand)));
    return SameSource(a.record, b.record) && a.exact == b.exact && sameBand;
}

TMetrics MetricsOfSource(const TSource& source)
{
    if (!source.band)
        return MetricsOf(source.record);
    return MetricsOf(ExactOfSource(source), source.band->omegaMin, source.band->omegaMax);
}

TPhaseResponse PhaseOfSource(const TSource& source)
{
    if (source.band)
        return CalcExactPhase(
            ExactOfSource(source),
            LogFrequencies(source.band->omegaMin, source.band->omegaMax, kSamples));
    return source.exact ? CalcExactPhase(source.record, *source.exact) : CalcPhase(source.record);
}

TPhasePoint PhaseOfSourceAt(const TSource& source, const TPhaseResponse& curve, double w)
{
    // The exact path needs the curve's first frequency, the record's path its offset, so curve
    // must come from this same source.
    if (source.band || source.exact)
        return ExactPhaseAt(ExactOfSource(source), curve.Omega[0], w);
    return PhaseAt(source.record, w, curve.Offset);
}
