/*
 * Samples the systems' responses into curves and finds the vertical span that shows them.
 * SampleCurve picks the frequency or the time sampling by the scene's kind, and TCurveCache puts a
 * key of all its inputs before it. FittedUp gathers the extremes of the curves, the closed loop's
 * included, then adds a margin and rounds out to ticks. Given the cache and the same column count,
 * the fit and the painting share one set of samples.
 */
#include "charts/plot_curves.h"

#include "charts/plot_marks.h"
#include "model/axis_ticks.h"
#include "model/exact_engine.h"
#include "state/loop.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kFitMargin = 0.05;  // of the values' span, above and below them
constexpr double kDeepestDb = 200;   // below the highest level a fit shows
// Values beyond this are left out of a fit, as infinities are: its span must stay finite.
constexpr double kLargestFitted = 1e300;

TPlotCurve MagnitudeCurve(const TPlotScene& scene, const TExactSystem& sys, int columns)
{
    const TSpan& span = scene.across;
    TPlotCurve curve;
    const std::vector<double> omega =
        LogFrequencies(std::pow(10.0, span.lo), std::pow(10.0, span.hi), columns + 1);
    static thread_local TFrequencyResponse response;
    CalcFrequencyResponse(sys, omega, response);
    curve.at.resize(omega.size());
    // The positions are even in log10 to match the logarithmic frequencies: a span of 0 to 2 in 4
    // columns gives 0, 0.5, 1, 1.5 and 2, for ω from 1 to 100.
    for (size_t i = 0; i < omega.size(); ++i)
        curve.at[i] = span.lo + (span.hi - span.lo) * double(i) / columns;
    curve.value = response.magnitude;
    if (!scene.linear)
        std::transform(curve.value.begin(), curve.value.end(), curve.value.begin(), MagnitudeDb);
    return curve;
}

// The response is drawn from t = 0 on, at the columns' spacing, so that the times stay equally
// spaced however the span is panned.
TPlotCurve TimeCurve(const TPlotScene& scene, const TExactSystem& sys, int columns)
{
    const TSpan& span = scene.across;
    TPlotCurve curve;
    const double first = std::max(span.lo, 0.0);
    const double step = (span.hi - span.lo) / columns;
    std::vector<double> times;
    // The step comes from the whole span, also where part of it lies below 0: -2 to 8 in 10
    // columns gives the times 0, 1 and so on to 8. The half step of slack keeps the last sample
    // despite rounding, and a span well below 0 gives no samples.
    for (int i = 0; step > 0 && i <= columns && first + i * step <= span.hi + step / 2; ++i)
        times.push_back(first + i * step);
    static thread_local TTimeResponse response;
    CalcTimeResponse(sys, scene.step, times, response);
    // Moved only now, as the calculation above still reads the times.
    curve.at = std::move(times);
    curve.value = response.value;
    curve.impulses = response.impulses;
    return curve;
}

// Round bounds about lo..hi by the ticks a plot of that height numbers.
TSpan RoundedOut(double lo, double hi, double height)
{
    // Equal or nearly equal values get room around them: 5 alone becomes 2.5 to 7.5, and 0 alone
    // becomes -0.5 to 0.5.
    if (!(hi - lo > 1e-12 * std::max({1e-300, std::abs(lo), std::abs(hi)}))) {
        const double pad = std::max(1.0, std::abs(hi)) / 2;
        lo -= pad;
        hi += pad;
    }
    double step = 0;
    LinearTicks(lo, hi, UpTickCount(height), &step);
    if (!(step > 0))
        return {lo, hi};
    // With a step of 0.2, -0.13 to 1.07 becomes -0.2 to 1.2. The 1e-9 keeps a bound that is on a
    // tick but for rounding from moving out by a whole step.
    return {std::floor(lo / step + 1e-9) * step, std::ceil(hi / step - 1e-9) * step};
}

}  // namespace

int DeviceColumns(const TPlotScene& scene, double ratio)
{
    return std::max(2, int(std::ceil(TPlotMap(scene).plot.width() * ratio)));
}

TPlotCurve SampleCurve(const TPlotScene& scene, const TExactSystem& sys, int columns)
{
    if (scene.kind == TPlotKind::Time)
        return TimeCurve(scene, sys, columns);
    return MagnitudeCurve(scene, sys, columns);
}

bool TCurveCache::TKey::operator==(const TKey& other) const
{
    return kind == other.kind && system == other.system && option == other.option &&
           lo == other.lo && hi == other.hi && columns == other.columns;
}

const TPlotCurve& TCurveCache::Of(const TPlotScene& scene, int n, int columns)
{
    TEntry& entry = entries_[size_t(n)];
    const TExactSystem& system = *scene.systems[size_t(n)];
    const TKey key{
        scene.kind,      system,          scene.kind == TPlotKind::Time ? scene.step : scene.linear,
        scene.across.lo, scene.across.hi, columns};
    if (!entry.key || !(*entry.key == key)) {
        entry.curve = SampleCurve(scene, system, columns);
        entry.key = key;
        // A sampled curve counts from 1, as TPlotLayers::Ground takes 0 for a slot not shown; a
        // new number makes it paint its picture of the slots again.
        ++entry.generation;
    }
    return entry.curve;
}

TSpan FittedUp(const TPlotScene& scene, double ratio, TCurveCache* cache)
{
    const int columns = DeviceColumns(scene, ratio);
    // Starting with lo above hi marks that nothing was taken, which the test before the default
    // spans relies on.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    auto take = [&](const TPlotCurve& curve) {
        for (const double v : curve.value) {
            if (std::abs(v) <= kLargestFitted) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
    };
    for (int n = 0; n < 5; ++n) {
        if (!scene.systems[size_t(n)])
            continue;
        if (cache)
            take(cache->Of(scene, n, columns));
        else
            take(SampleCurve(scene, *scene.systems[size_t(n)], columns));
    }
    // The closed loop's response is drawn over the time response, so it is fitted too.
    if (scene.kind == TPlotKind::Time && scene.closedLoop && scene.systems[0]) {
        if (const std::optional<TExactSystem>& closed = ClosedLoopOf(*scene.systems[0]))
            take(SampleCurve(scene, *closed, columns));
    }
    const bool decibels = scene.kind == TPlotKind::Magnitude && !scene.linear;
    if (!(lo <= hi))
        return decibels ? TSpan{-40, 0} : TSpan{scene.kind == TPlotKind::Time ? -1.0 : 0.0, 1};
    // A curve from -500 to 20 dB is shown from -180 dB up, so that a deep notch does not flatten
    // the rest.
    if (decibels)
        lo = std::max(lo, hi - kDeepestDb);
    else
        lo = std::min(lo, 0.0);
    if (scene.kind == TPlotKind::Time)
        hi = std::max(hi, 0.0);
    const double margin = (hi - lo) * kFitMargin;
    const double height = TPlotMap(scene).plot.height();
    const bool fromZero = scene.kind == TPlotKind::Magnitude && scene.linear;
    // A linear |H| is not negative, so its axis starts at 0 with no margin below; values of 0 to 1
    // in a time response are widened to -0.05 to 1.05 before the rounding.
    return RoundedOut(fromZero ? lo : lo - margin, hi + margin, height);
}
