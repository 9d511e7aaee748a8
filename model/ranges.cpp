#include "model/ranges.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The slowest stable mode has fallen to 1 % after 4.6 of its time constants; a growing mode has
// risen a hundredfold.
constexpr double kHundredfold = 4.6;
constexpr int kDefaultSamples = 512;
// Spans a user can read when the roots give none.
constexpr double kFallbackLowest = kLowestFrequency, kFallbackHighest = kHighestFrequency;
constexpr double kFallbackTime = 10;
// The decades of frequency the roots' own ones leave on either side.
constexpr double kFrequencyMargin = 10;
// An s-plane of +-2 as the classic one shows unless a root lies outside it; then 20 % more
// than the farthest root, rounded up.
constexpr double kPlaneMargin = 1.2;

// The first of 1, 2, 5 times a power of ten at or above x > 0; equal within the rounding counts.
double NiceAbove(double x)
{
    const double decade = std::pow(10.0, std::floor(std::log10(x)));
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * decade >= x * (1 - 1e-12))
            return step * decade;
    }
    return 10 * decade;
}

double DecadeBelow(double x)
{
    return std::pow(10.0, std::floor(std::log10(x) + 1e-12));
}

double DecadeAbove(double x)
{
    return std::pow(10.0, std::ceil(std::log10(x) - 1e-12));
}

double PlaneReach(const TExactSystem& sys)
{
    double farthest = 0, largest = 0;
    for (const auto* roots : {&sys.poles, &sys.zeros}) {
        for (const TComplex& r : *roots) {
            farthest = std::max({farthest, std::abs(r.real()), std::abs(r.imag())});
            largest = std::max(largest, std::abs(r));
        }
    }
    return farthest <= kPlaneReach ? kPlaneReach : NiceAbove(kPlaneMargin * largest);
}

struct TBand {
    double lo, hi;
};

TBand FrequencyBand(const TExactSystem& sys)
{
    double smallest = HUGE_VAL, largest = 0;
    for (const auto* roots : {&sys.poles, &sys.zeros}) {
        for (const TComplex& r : *roots) {
            const double size = std::abs(r);
            if (size > 0) {
                smallest = std::min(smallest, size);
                largest = std::max(largest, size);
            }
        }
    }
    if (largest == 0)
        return {kFallbackLowest, kFallbackHighest};
    return {DecadeBelow(smallest / kFrequencyMargin), DecadeAbove(largest * kFrequencyMargin)};
}

// A growing system: until its fastest growth has risen a hundredfold. A marginal one: until
// its slowest stable mode has settled, and four turns of its slowest pair on the axis. A stable
// one: until its slowest mode has settled, and two turns of its slowest pair.
double TimeSpan(const std::vector<TComplex>& poles)
{
    double growth = 0, slowestDecay = 0, axisTurn = 0, slowestPair = -HUGE_VAL, pairTurn = 0;
    for (const TComplex& p : poles) {
        const double turn = p.imag() != 0 ? 2 * kPi / std::abs(p.imag()) : 0;
        if (p.real() > 0)
            growth = std::max(growth, p.real());
        else if (p.real() == 0)
            axisTurn = std::max(axisTurn, turn);
        else
            slowestDecay = std::max(slowestDecay, kHundredfold / -p.real());
        if (p.real() < 0 && p.imag() != 0 && p.real() > slowestPair) {
            slowestPair = p.real();
            pairTurn = turn;
        }
    }
    double span = 0;
    if (growth > 0)
        span = kHundredfold / growth;
    else if (axisTurn > 0 || slowestDecay == 0)
        span = std::max(slowestDecay, 4 * axisTurn);
    else
        span = std::max(slowestDecay, 2 * pairTurn);
    return span > 0 && std::isfinite(span) ? NiceAbove(span) : kFallbackTime;
}

}  // namespace

TViewRanges RangesOf(const TExactSystem& sys, const TRanges& set)
{
    const TBand band = FrequencyBand(sys);
    TViewRanges ranges{set.planeReach.value_or(PlaneReach(sys)), set.omegaMin.value_or(band.lo),
                       set.omegaMax.value_or(band.hi), set.tMax.value_or(TimeSpan(sys.poles)),
                       set.samples.value_or(kDefaultSamples)};
    // One end set beyond the other from the roots: the band keeps its width in decades.
    if (ranges.omegaMin >= ranges.omegaMax) {
        const double width = band.hi / band.lo;
        if (set.omegaMin)
            ranges.omegaMax = ranges.omegaMin * width;
        else
            ranges.omegaMin = ranges.omegaMax / width;
    }
    return ranges;
}
