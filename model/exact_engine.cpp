#include "model/exact_engine.h"

#include "model/step_modes.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The angle of jw - r for a root on the axis turns at its frequency: -pi/2 below it, pi/2 from it on.
double AxisAngle(TComplex r, double w)
{
    return w < r.imag() ? -kPi / 2 : kPi / 2;
}

struct TPhaseScratch {
    std::vector<double> re, im, rough;
};

// Accumulates one root's factor (jw - r), or its inverse for a pole, into the product of the
// roots off the axis, and its angle into the rough angle and the group delay. Without branches,
// so that the frequencies run side by side in vector lanes, four of them where the CPU has AVX
// (no multiply-add is fused either way: the build keeps each rounding).
//
// The rough angle is arg(jw - r) on its continuous branch (the principal one left of the axis,
// (pi/2, 3pi/2) right of it) to within 0.03 rad, without an arctangent: with x = |sigma|,
// y = |w - omega| and inv = 1 / (x^2 + y^2), the doubled angle 2b of (x, y) has
// cos 2b = (x^2 - y^2) inv and sin 2b = 2xy inv, and a quadratic in those fits 2b on [0, pi].
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx", "default")))
#endif
void AddRoot(TComplex r, bool pole, const std::vector<double>& omega, TPhaseScratch& scratch,
             std::vector<double>& delay)
{
    const size_t n = omega.size();
    const double sigma = r.real(), x = std::abs(sigma), x2 = x * x;
    const double sign = pole ? -1 : 1, plain = pole ? 0 : 1, inverse = pole ? 1 : 0;
    const double base = sigma < 0 ? 0 : kPi, turn = sigma < 0 ? sign : -sign;
    const double* __restrict w = omega.data();
    double* __restrict re = scratch.re.data();
    double* __restrict im = scratch.im.data();
    double* __restrict rough = scratch.rough.data();
    double* __restrict gd = delay.data();
    for (size_t i = 0; i < n; ++i) {
        const double dw = w[i] - r.imag(), y = std::abs(dw);
        const double inv = 1 / (x2 + y * y);
        gd[i] += sign * sigma * inv;
        const double c = (x2 - y * y) * inv, s = 2 * x * y * inv;
        const double b = 0.5 * (kPi / 2 * (1 - c) + 0.65 * s * c);
        rough[i] += sign * base + turn * std::copysign(b, dw);
        // jw - r, or 1 / (jw - r) = conj(jw - r) inv for a pole.
        const double scale = plain + inverse * inv;
        const double fr = -sigma * scale, fi = dw * (plain - inverse * inv);
        const double next = re[i] * fr - im[i] * fi;
        im[i] = re[i] * fi + im[i] * fr;
        re[i] = next;
    }
}

// The phase in radians, continuous along the frequencies: the exact angle of the product of the
// roots off the axis, on the branch their rough angles point to, and the axis roots' turns.
void CalcPhase(const TExactSystem& sys, const std::vector<double>& omega,
               std::vector<double>& phase, std::vector<double>& delay)
{
    static thread_local TPhaseScratch scratch;
    const size_t n = omega.size();
    scratch.re.assign(n, sys.gain < 0 ? -1.0 : 1.0);
    scratch.im.assign(n, 0.0);
    scratch.rough.assign(n, sys.gain < 0 ? kPi : 0.0);
    phase.assign(n, 0.0);
    delay.assign(n, 0.0);
    for (int kind = 0; kind < 2; ++kind) {
        const bool pole = kind == 1;
        for (const TComplex& r : pole ? sys.poles : sys.zeros) {
            if (r.real() != 0) {
                AddRoot(r, pole, omega, scratch, delay);
                continue;
            }
            for (size_t i = 0; i < n; ++i)
                phase[i] += pole ? -AxisAngle(r, omega[i]) : AxisAngle(r, omega[i]);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const double exact = std::atan2(scratch.im[i], scratch.re[i]);
        const double turns = std::nearbyint((scratch.rough[i] - exact) / (2 * kPi));
        phase[i] += exact + 2 * kPi * turns;
    }
}

}  // namespace

std::vector<double> LogFrequencies(double lo, double hi, int n)
{
    std::vector<double> omega(size_t(std::max(n, 0)));
    const double first = std::log(lo), step = n > 1 ? (std::log(hi) - first) / (n - 1) : 0;
    for (int i = 0; i < n; ++i)
        omega[size_t(i)] = std::exp(first + i * step);
    if (n > 0)
        omega.front() = lo;
    if (n > 1)
        omega.back() = hi;
    return omega;
}

std::vector<double> UniformTimes(double tMax, int n)
{
    std::vector<double> t(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        t[size_t(i)] = n > 1 ? tMax * i / (n - 1) : 0;
    if (n > 1)
        t.back() = tMax;
    return t;
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx", "default")))
#endif
void SquaredMagnitudes(const std::vector<TComplex>& zeros, const std::vector<TComplex>& poles,
                       const double* omega, size_t n, double* out)
{
    for (size_t i = 0; i < n; ++i)
        out[i] = 1;
    for (const TComplex& z : zeros)
        for (size_t i = 0; i < n; ++i)
            out[i] *= std::norm(TComplex(0, omega[i]) - z);
    for (const TComplex& p : poles)
        for (size_t i = 0; i < n; ++i)
            out[i] /= std::norm(TComplex(0, omega[i]) - p);
}

double SquaredMagnitude(const std::vector<TComplex>& zeros, const std::vector<TComplex>& poles,
                        double omega)
{
    double m;
    SquaredMagnitudes(zeros, poles, &omega, 1, &m);
    return m;
}

void CalcFrequencyResponse(const TExactSystem& sys, const std::vector<double>& omega,
                           TFrequencyResponse& out)
{
    const size_t n = omega.size();
    out.magnitude.resize(n);
    SquaredMagnitudes(sys.zeros, sys.poles, omega.data(), n, out.magnitude.data());
    const double gain = std::abs(sys.gain);
    for (double& m : out.magnitude)
        m = gain * std::sqrt(m);
    CalcPhase(sys, omega, out.phaseDeg, out.groupDelay);
    if (n == 0)
        return;
    const double offset = -2 * kPi * std::ceil((out.phaseDeg[0] - kPi) / (2 * kPi));
    for (double& p : out.phaseDeg)
        p = (p + offset) * (180 / kPi);
}

double MagnitudeDb(double magnitude)
{
    return 20 * std::log10(magnitude);
}

void CalcTimeResponse(const TExactSystem& sys, bool step, const std::vector<double>& t,
                      TTimeResponse& out)
{
    // The impulse response is the step response of s H(s).
    std::vector<TComplex> zeros = sys.zeros;
    if (!step)
        zeros.push_back(0.0);
    out.impulses = StepImpulses(ExpandRoots(zeros), ExpandRoots(sys.poles));
    for (double& weight : out.impulses)
        weight *= sys.gain;

    const size_t n = t.size();
    out.value.resize(n);
    if (n == 0)
        return;
    const TStepModes modes(sys.poles, zeros);
    TStepModes::TState state = modes.At(t[0]);
    // Times equally spaced (to their rounding) share one transition matrix.
    const double h = n > 1 ? (t.back() - t.front()) / double(n - 1) : 0;
    bool uniform = h > 0;
    for (size_t i = 0; i < n && uniform; ++i)
        uniform = std::abs(t[i] - (t.front() + double(i) * h)) <= 1e-14 * t.back();
    if (uniform) {
        const TStepModes::TStepper stepper(modes, h);
        for (size_t i = 0; i < n; ++i) {
            if (i > 0)
                stepper.Step(state);
            out.value[i] = sys.gain * modes.Value(state);
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            state = modes.Advance(state, t[i] - t[i - 1]);
        out.value[i] = sys.gain * modes.Value(state);
    }
}
