#include "model/metrics.h"

#include "model/exact_engine.h"
#include "model/polynomial.h"
#include "model/step_modes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Whether each complex root comes with its mirror image as often as itself: only then is the
// polynomial real, and h(t) with it.
bool Paired(const std::vector<TComplex>& roots)
{
    for (const TComplex& r : roots) {
        if (std::count(roots.begin(), roots.end(), r) !=
            std::count(roots.begin(), roots.end(), std::conj(r)))
            return false;
    }
    return true;
}

// The roots the step response is made of: as placed where they pair, else those of the real
// polynomial, whose coefficients drop the imaginary parts as the time responses do. Nothing
// where the roots found do not give that polynomial back: a polynomial as flat as
// (s + 2)^8 - 1e-9 near its roots can pass for a repeated root there, which moves the step by
// percents.
std::optional<std::vector<TComplex>> StepRoots(const std::vector<TComplex>& roots,
                                               const TPolynomial& polynomial)
{
    if (Paired(roots))
        return roots;
    const std::vector<TComplex> found = FindRoots(polynomial).roots;
    const TPolynomial back = ExpandRoots(found);
    double largest = 0, error = 0;
    for (size_t k = 0; k < polynomial.size(); ++k) {
        largest = std::max(largest, std::abs(polynomial[k]));
        error = std::max(error, std::abs(back[k] - polynomial[k]));
    }
    if (!(error <= 1e-9 * largest))
        return std::nullopt;
    return found;
}

// The real polynomial of poles that do not pair may have roots anywhere: right of the axis, or
// nearer it than the rounding can tell. Its step counts as settling only with every root at least
// half a pixel's sigma left of the axis, where a record's own stable poles lie, so that its modes
// die down within a horizon that such poles could need.
bool Settles(const std::vector<TComplex>& poles, bool paired)
{
    if (paired)
        return StabilityOfPoles(poles) == TStabilityKind::Stable;
    constexpr double kSlowestDecay = 0.5 * (2 * kPlaneReach / kPlaneSize);
    return std::all_of(poles.begin(), poles.end(),
                       [](const TComplex& p) { return p.real() <= -kSlowestDecay; });
}

// The root of f between a and b, where f changes sign.
double Bisect(const std::function<double(double)>& f, double a, double b)
{
    const bool rising = f(a) < 0;
    for (int i = 0; i < 100 && b - a > 1e-13 * std::max(1.0, b); ++i) {
        const double m = 0.5 * (a + b);
        ((f(m) < 0) == rising ? a : b) = m;
    }
    return 0.5 * (a + b);
}

struct TSample {
    double t, value, slope;
};

// The step response sampled once, at a spacing that gives its fastest mode 24 samples a turn,
// until its modes have died down; exact values between two samples come from the state at the
// first.
class TSampledStep {
public:
    explicit TSampledStep(const TStepModes& modes)
        : modes_(modes),
          h_(modes.FastestRate() > 0 ? 2 * std::acos(-1.0) / (24 * modes.FastestRate()) : 1.0),
          stepper_(modes, h_), state_(modes.Start())
    {
    }

    // Samples up to the time from which the response stays within the level of its final value.
    void SampleUntilWithin(double level)
    {
        const double horizon = modes_.SettledBy(level);
        while (samples_.empty() || samples_.back().t < horizon) {
            samples_.push_back(
                {double(samples_.size()) * h_, modes_.Value(state_), modes_.Slope(state_)});
            stepper_.Step(state_);
        }
    }

    const std::vector<TSample>& Samples() const { return samples_; }
    double Spacing() const { return h_; }

    // The exact response, or its slope, between sample k and the next.
    std::function<double(double)> ValueAfter(size_t k) const { return Between(k, false); }
    std::function<double(double)> SlopeAfter(size_t k) const { return Between(k, true); }

    // Where d y has its largest value between sample k and the next, when d y' changes from
    // rising to falling there; else nothing.
    std::optional<double> TopAfter(size_t k, double d) const
    {
        const TSample &a = samples_[k], &b = samples_[k + 1];
        if (!(d * a.slope > 0 && d * b.slope <= 0))
            return std::nullopt;
        const std::function<double(double)> slope = SlopeAfter(k);
        return Bisect([&](double t) { return d * slope(t); }, a.t, b.t);
    }
    // At least the largest value of d y between sample k and the next where it turns there:
    // twice the rise of a parabola with the samples' slopes.
    double TopEstimate(size_t k, double d) const
    {
        const TSample &a = samples_[k], &b = samples_[k + 1];
        const double rise = d * a.slope, fall = d * b.slope;
        if (!(rise > 0 && fall <= 0))
            return -kInfinity;
        const double width = h_ / (rise - fall);
        return std::max(d * a.value + width * rise * rise, d * b.value + width * fall * fall);
    }

private:
    std::function<double(double)> Between(size_t k, bool slope) const
    {
        const double t0 = samples_[k].t;
        const TStepModes::TState start = modes_.At(t0);
        const TStepModes& modes = modes_;
        return [&modes, t0, start, slope](double t) {
            const TStepModes::TState state = modes.Advance(start, t - t0);
            return slope ? modes.Slope(state) : modes.Value(state);
        };
    }

    const TStepModes& modes_;
    double h_;
    TStepModes::TStepper stepper_;
    TStepModes::TState state_;
    std::vector<TSample> samples_;
};

// The largest d y(t), with t = 0 among the candidates: the samples' turning points whose top
// may reach the largest sample, refined.
std::pair<double, double> Highest(const TSampledStep& step, double d)
{
    const std::vector<TSample>& samples = step.Samples();
    double sampled = d * samples[0].value;
    for (const TSample& s : samples)
        sampled = std::max(sampled, d * s.value);
    double bestT = 0, best = d * samples[0].value;
    for (size_t k = 0; k + 1 < samples.size(); ++k) {
        if (step.TopEstimate(k, d) < sampled)
            continue;
        const double t = *step.TopAfter(k, d);
        const double v = d * step.ValueAfter(k)(t);
        if (v > best) {
            bestT = t;
            best = v;
        }
    }
    return {bestT, d * best};
}

// The first time y / f reaches the level, with crossings between two samples that fall back
// before the next one.
double FirstReach(const TSampledStep& step, double f, double level)
{
    const std::vector<TSample>& samples = step.Samples();
    const double d = f > 0 ? 1 : -1;
    for (size_t k = 0; k < samples.size(); ++k) {
        if (samples[k].value / f >= level) {
            if (k == 0)
                return 0.0;
            const std::function<double(double)> value = step.ValueAfter(k - 1);
            return Bisect([&](double t) { return value(t) / f - level; }, samples[k - 1].t,
                          samples[k].t);
        }
        if (k + 1 == samples.size() || step.TopEstimate(k, d) < level * std::abs(f))
            continue;
        const double top = *step.TopAfter(k, d);
        const std::function<double(double)> value = step.ValueAfter(k);
        if (value(top) / f >= level)
            return Bisect([&](double t) { return value(t) / f - level; }, samples[k].t, top);
    }
    return kInfinity;
}

// The last exit from the 2 % band around f, with excursions between two samples inside it.
std::optional<double> SettlingTime(const TSampledStep& step, double f)
{
    const std::vector<TSample>& samples = step.Samples();
    auto outside = [f](double y) { return std::abs(y / f - 1) - 0.02; };
    for (size_t k = samples.size(); k-- > 0;) {
        if (outside(samples[k].value) > 0) {
            if (k + 1 == samples.size())
                return std::nullopt;
            const std::function<double(double)> value = step.ValueAfter(k);
            return Bisect([&](double t) { return outside(value(t)); }, samples[k].t,
                          samples[k + 1].t);
        }
        if (k == 0)
            break;
        const double d = samples[k - 1].slope > 0 ? 1 : -1;
        if (step.TopEstimate(k - 1, d) < d * f + 0.02 * std::abs(f))
            continue;
        const double top = *step.TopAfter(k - 1, d);
        const std::function<double(double)> value = step.ValueAfter(k - 1);
        if (outside(value(top)) > 0)
            return Bisect([&](double t) { return outside(value(t)); }, top, samples[k].t);
    }
    return 0.0;
}

// A record's roots need at most some 8 million samples (a pair at -1/72 +- 453j four times);
// exact roots decades further apart would take minutes and gigabytes.
constexpr double kMostSamples = 1 << 24;

// The step figures of a stable system with the final value f; false, setting none, where its
// fastest mode and its slowest lie too far apart to sample. Sampled until the modes have settled
// within 1 % of the final value, or, where the response overshoots less or not at all, until they
// are below its overshoot (down to the rounding of the final value).
bool StepMetrics(const TStepModes& modes, double f, TMetrics& m)
{
    TSampledStep step(modes);
    const double scale = f != 0 ? std::abs(f) : modes.EnvelopeCeiling();
    const double floor = 1e-9 * scale;
    if (!(modes.SettledBy(floor) <= kMostSamples * step.Spacing()))
        return false;
    m.finalValue = f;
    double level = f != 0 ? 0.01 * scale : scale;
    for (;;) {
        step.SampleUntilWithin(std::max(level, floor));
        double largest = 0;
        for (const TSample& s : step.Samples())
            largest = std::max(
                largest, f != 0 ? s.value * (f > 0 ? 1 : -1) - std::abs(f) : std::abs(s.value));
        const double next = std::min(level, largest);
        if (!(next < level) || level <= floor)
            break;
        level = next;
    }

    if (f == 0) {
        const auto [highT, high] = Highest(step, 1);
        const auto [lowT, low] = Highest(step, -1);
        const bool higher = std::abs(high) >= std::abs(low);
        m.peak = higher ? high : low;
        m.peakTime = higher ? highT : lowT;
        return true;
    }
    const auto [peakT, peak] = Highest(step, f > 0 ? 1 : -1);
    const double bestValue = peak / f;
    const bool overshoots = bestValue > 1;
    m.peak = overshoots ? peak : f;
    if (overshoots)
        m.peakTime = peakT;
    m.overshootPercent = overshoots ? (bestValue - 1) * 100 : 0.0;
    m.riseTime = FirstReach(step, f, 0.9) - FirstReach(step, f, 0.1);
    m.settlingTime = SettlingTime(step, f);
    return true;
}

// |H(jw)|^2 without the gain: the searches compare squares, which need no square root per factor.
double SquaredMagnitude(const TRootSets& sets, double omega)
{
    return ::SquaredMagnitude(sets.zeros, sets.poles, omega);
}

struct TBand {
    double lo, hi;
};

// The largest |H| (without the gain) over the plotted band, refined between the grid points
// around it; at least a thousand of them a decade.
void PeakMagnitude(const TRootSets& sets, TBand band, TMetrics& m)
{
    for (const TComplex& p : sets.poles) {
        const double w = std::abs(p.imag());
        if (p.real() == 0 && w >= band.lo && w <= band.hi) {
            m.peakMagnitude = kInfinity;
            m.peakFrequency = w;
            return;
        }
    }
    const int points = std::max(4000, int(std::ceil(1000 * std::log10(band.hi / band.lo))));
    auto omega = [&](double k) { return band.lo * std::pow(band.hi / band.lo, k / points); };
    const double step = std::pow(band.hi / band.lo, 1.0 / points);
    int best = 0;
    double w = omega(0), highest = SquaredMagnitude(sets, w);
    for (int k = 1; k <= points; ++k) {
        w *= step;
        const double m2 = SquaredMagnitude(sets, w);
        if (m2 > highest) {
            best = k;
            highest = m2;
        }
    }
    double a = omega(std::max(best - 1, 0)), b = omega(std::min(best + 1, points));
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 200 && b - a > 1e-13 * b; ++i) {
        const double left = b - ratio * (b - a), right = a + ratio * (b - a);
        if (SquaredMagnitude(sets, left) < SquaredMagnitude(sets, right))
            a = left;
        else
            b = right;
    }
    m.peakFrequency = 0.5 * (a + b);
    m.peakMagnitude = std::sqrt(SquaredMagnitude(sets, m.peakFrequency));
}

// The first crossing, searched at 2000 points a decade over the band widened: far below it
// and far above every root |H| no longer turns.
void Bandwidth(const TRootSets& sets, double dcMagnitude, TBand search, TMetrics& m)
{
    if (!(dcMagnitude > 0) || !std::isfinite(dcMagnitude))
        return;
    const double level = dcMagnitude * dcMagnitude / 2;
    auto below = [&](double w) { return SquaredMagnitude(sets, w) - level; };
    const double step = std::pow(10.0, 1 / 2000.0);
    const int points = int(std::ceil(2000 * std::log10(search.hi / search.lo) - 1e-6));
    double previous = 0, w = search.lo;
    for (int k = 0; k <= points; ++k, w *= step) {
        if (below(w) < 0) {
            m.bandwidth = Bisect(below, previous, w);
            return;
        }
        previous = w;
    }
}

}  // namespace

TMetrics MetricsOf(const TExactSystem& sys, double omegaMin, double omegaMax)
{
    const TRootSets sets = CancelledRoots(sys.poles, sys.zeros);
    TMetrics m;
    m.stability = StabilityOf(sys.poles, sys.zeros);
    const bool polesPair = Paired(sets.poles), real = polesPair && Paired(sets.zeros);
    const TPolynomial numerator = ExpandRoots(sets.zeros);
    const TPolynomial denominator = ExpandRoots(sets.poles);
    // The real polynomial of poles that do not pair may vanish at the origin though none of
    // them lies there.
    const bool poleAtOrigin = std::count(sets.poles.begin(), sets.poles.end(), TComplex(0)) > 0 ||
                              (!polesPair && denominator.back() == 0);
    // + 0.0: a zero at the origin gives 0, never -0.
    const double unitH0 = poleAtOrigin ? kInfinity : numerator.back() / denominator.back() + 0.0;
    m.dcGain = poleAtOrigin ? kInfinity : sys.gain * unitH0 + 0.0;

    m.stepImpulses = StepImpulses(numerator, denominator);
    for (double& weight : m.stepImpulses)
        weight *= sys.gain;
    const std::optional<std::vector<TComplex>> stepPoles = StepRoots(sets.poles, denominator),
                                               stepZeros = StepRoots(sets.zeros, numerator);
    // The figures relative to the final value are the gain's own; the peak carries it.
    if (stepPoles && stepZeros && Settles(*stepPoles, polesPair) &&
        StepMetrics(TStepModes(*stepPoles, *stepZeros), unitH0, m)) {
        m.finalValue = m.dcGain;
        *m.peak *= sys.gain;
    }
    PeakMagnitude(sets, {omegaMin, omegaMax}, m);
    m.peakMagnitude *= std::abs(sys.gain);
    double largest = 0;
    for (const auto* roots : {&sets.poles, &sets.zeros})
        for (const TComplex& r : *roots)
            largest = std::max(largest, std::abs(r));
    const TBand search{std::min(1e-4, 1e-3 * omegaMin),
                       std::max({1e4, 100 * omegaMax, 1e3 * largest})};
    // Relative to the |H(0)| of the magnitude it searches, which takes roots that do not pair
    // as placed.
    Bandwidth(sets, real ? std::abs(unitH0) : std::sqrt(SquaredMagnitude(sets, 0)), search, m);
    return m;
}

TMetrics MetricsOf(const TSystem& sys)
{
    return MetricsOf(ExactOf(sys), kLowestFrequency, kHighestFrequency);
}
