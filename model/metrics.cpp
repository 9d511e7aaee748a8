#include "model/metrics.h"

#include "model/polynomial.h"
#include "model/step_response.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double Magnitude(const TRootSets& sets, double omega)
{
    const TComplex s(0, omega);
    double m = 1;
    for (const TComplex& z : sets.zeros)
        m *= std::abs(s - z);
    for (const TComplex& p : sets.poles)
        m /= std::abs(s - p);
    return m;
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

void StepMetrics(const TRootSets& sets, const TStepResponse& response, TMetrics& m)
{
    const double f = *m.finalValue;
    double slowest = kInfinity;
    for (const TComplex& p : sets.poles)
        slowest = std::min(slowest, -p.real());
    const double horizon = sets.poles.empty()
                               ? 1.0
                               : std::max(20.0, (30.0 + 4.0 * double(sets.poles.size())) / slowest);
    // Fine enough that no crossing hides between two samples: the fastest oscillation on the
    // plane (2 rad/s) gets at least 35 samples a period.
    const double h = std::max(0.02, horizon / 50000);
    const Eigen::MatrixXd stepH = response.Step(h);
    std::vector<TSample> samples;
    Eigen::VectorXd z = response.Start(), next(z.size());
    for (int k = 0; k * h <= horizon; ++k) {
        samples.push_back({k * h, response.Value(z), response.Slope(z)});
        next.noalias() = stepH * z;
        z.swap(next);
    }
    // Exact values between samples, from the state at the sample before; only the few
    // samples that bracket a crossing need their state.
    auto at = [&](size_t k, const std::function<double(const Eigen::VectorXd&)>& of) {
        const Eigen::VectorXd state = response.Step(samples[k].t) * response.Start();
        return [&, k, of, state](double t) { return of(response.Step(t - samples[k].t) * state); };
    };
    auto value = [&](const Eigen::VectorXd& s) { return response.Value(s); };
    auto slope = [&](const Eigen::VectorXd& s) { return response.Slope(s); };
    const double scale = f != 0 ? f : 1.0;

    // Extremes: t = 0 and where the slope changes sign.
    double bestT = 0, bestValue = samples[0].value / scale;
    for (size_t k = 1; k < samples.size(); ++k) {
        if ((samples[k - 1].slope > 0) == (samples[k].slope > 0))
            continue;
        const double t = Bisect(at(k - 1, slope), samples[k - 1].t, samples[k].t);
        const double v = at(k - 1, value)(t) / scale;
        if (f != 0 ? v > bestValue : std::abs(v) > std::abs(bestValue)) {
            bestT = t;
            bestValue = v;
        }
    }
    if (f == 0) {
        m.peak = bestValue;
        m.peakTime = bestT;
        return;
    }
    const bool overshoots = bestValue > 1;
    m.peak = overshoots ? bestValue * f : f;
    if (overshoots)
        m.peakTime = bestT;
    m.overshootPercent = overshoots ? (bestValue - 1) * 100 : 0.0;

    auto firstReach = [&](double level) {
        for (size_t k = 0; k < samples.size(); ++k) {
            if (samples[k].value / f < level)
                continue;
            if (k == 0)
                return 0.0;
            return Bisect([&, k, level](double t) { return at(k - 1, value)(t) / f - level; },
                          samples[k - 1].t, samples[k].t);
        }
        return kInfinity;
    };
    m.riseTime = firstReach(0.9) - firstReach(0.1);

    size_t last = samples.size();
    for (size_t k = samples.size(); k-- > 0;) {
        if (std::abs(samples[k].value / f - 1) > 0.02) {
            last = k;
            break;
        }
    }
    if (last == samples.size())
        m.settlingTime = 0.0;
    else if (last + 1 < samples.size())
        m.settlingTime =
            Bisect([&, last](double t) { return std::abs(at(last, value)(t) / f - 1) - 0.02; },
                   samples[last].t, samples[last + 1].t);
}

// The largest |H| over the plotted band, refined between the grid points around it.
void PeakMagnitude(const TRootSets& sets, TMetrics& m)
{
    for (const TComplex& p : sets.poles) {
        const double w = std::abs(p.imag());
        if (p.real() == 0 && w >= kLowestFrequency && w <= kHighestFrequency) {
            m.peakMagnitude = kInfinity;
            m.peakFrequency = w;
            return;
        }
    }
    constexpr int kPoints = 4000;
    auto omega = [](double k) {
        return kLowestFrequency * std::pow(kHighestFrequency / kLowestFrequency, k / kPoints);
    };
    int best = 0;
    for (int k = 1; k <= kPoints; ++k) {
        if (Magnitude(sets, omega(k)) > Magnitude(sets, omega(best)))
            best = k;
    }
    double a = omega(std::max(best - 1, 0)), b = omega(std::min(best + 1, kPoints));
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 200 && b - a > 1e-13 * b; ++i) {
        const double left = b - ratio * (b - a), right = a + ratio * (b - a);
        if (Magnitude(sets, left) < Magnitude(sets, right))
            a = left;
        else
            b = right;
    }
    m.peakFrequency = 0.5 * (a + b);
    m.peakMagnitude = Magnitude(sets, m.peakFrequency);
}

void Bandwidth(const TRootSets& sets, TMetrics& m)
{
    const double dcMagnitude = std::abs(m.dcGain);
    if (!(dcMagnitude > 0) || !std::isfinite(dcMagnitude))
        return;
    const double level = dcMagnitude / std::sqrt(2.0);
    auto below = [&](double w) { return Magnitude(sets, w) - level; };
    // Beyond 1e4 rad/s, far above every root, |H| no longer turns.
    double previous = 0;
    for (int k = 0; k <= 16000; ++k) {
        const double w = 1e-4 * std::pow(10.0, k / 2000.0);
        if (below(w) < 0) {
            m.bandwidth = Bisect(below, previous, w);
            return;
        }
        previous = w;
    }
}

}  // namespace

TMetrics MetricsOf(const TSystem& sys)
{
    const TRootSets sets = CancelledRoots(sys);
    TMetrics m;
    m.stability = StabilityOf(sys);
    const bool poleAtOrigin = std::count(sets.poles.begin(), sets.poles.end(), TComplex(0)) > 0;
    const TPolynomial numerator = ExpandRoots(sets.zeros);
    const TPolynomial denominator = ExpandRoots(sets.poles);
    // + 0.0: a zero at the origin gives 0, never -0.
    const double h0 = poleAtOrigin ? kInfinity : numerator.back() / denominator.back() + 0.0;
    m.dcGain = h0;

    const TStepResponse response(numerator, denominator);
    m.stepImpulses = response.Impulses();
    if (StabilityOfPoles(sets.poles) == TStabilityKind::Stable) {
        m.finalValue = h0;
        StepMetrics(sets, response, m);
    }
    PeakMagnitude(sets, m);
    Bandwidth(sets, m);
    return m;
}
