#!/usr/bin/env python3
"""Reference metrics for tests/model/metrics_test.cpp, from scipy.signal.

Each system is given by its roots as pane pixels (sigma = (x-144)/72, omega = (144-y)/72).
The DC gain is H(0) from scipy.signal.freqs, signed; the step response of a proper system
comes from scipy.integrate.solve_ivp over a cascade of sections of one or two poles each (a
single matrix exponential at large t, as scipy.signal.step takes, loses the lightly damped
systems), of an improper one from scipy.signal.step; its crossings and extremes from
scipy.optimize; the magnitude from
scipy.signal.freqs. Printed as rows of the C++ table; names
given as arguments choose the systems. "values NAME T..." prints the step response of a
proper system at the times T instead, "exact" the rows of the exact systems, with their gains,
"lone" those of the records whose complex roots do not all pair.
"""
import sys

import numpy as np
from scipy import integrate, optimize, signal

SYSTEMS = {
    "Underdamped": ([(108, 252), (108, 36)], []),
    "Overdamped": ([(108, 144), (0, 144)], []),
    "CriticallyDamped": ([(72, 144), (72, 144)], []),
    "RealPole": ([(72, 144)], []),
    "ZeroInTheRightHalfPlane": ([(72, 144), (0, 144)], [(216, 144)]),
    "NonMinimumPhase": ([(72, 144), (72, 144)], [(216, 144)]),
    "Improper": ([(0, 144)], [(72, 144), (108, 144)]),
    "LightlyDamped": ([(143, 252), (143, 36)], []),
    "FourLightlyDampedPairs": ([(143, 0), (143, 288)] * 4, []),
    "EightSlowPoles": ([(143, 144)] * 8, []),
    "CloseDistinctPoles": ([(x, 144) for x in range(8)], []),
    "CloseDistinctPairs": ([(100, 100), (100, 188), (101, 100), (101, 188), (100, 101), (100, 187)],
                           [(72, 144)]),
    "RepeatedPolesWithZeros": ([(108, 144)] * 3 + [(72, 72), (72, 216)] * 2, [(216, 144), (36, 144)]),
    "ImproperWithAPair": ([(108, 72), (108, 216)], [(72, 144), (0, 144), (36, 144)]),
    "EightEqualPolesAtTheRecordsEdge": ([(-32768, 144)] * 8, []),
    "FourEqualPairsAtTheRecordsEdge": ([(-32768, -32000), (-32768, 32288)] * 4, []),
}


def value(p):
    return complex((p[0] - 144) / 72, (144 - p[1]) / 72)


def in_twos(roots):
    """Conjugate pairs, then the real roots two by two."""
    upper = [r for r in roots if r.imag > 0]
    real = [r for r in roots if r.imag == 0]
    groups = [[r, r.conjugate()] for r in upper]
    groups += [real[k:k + 2] for k in range(0, len(real), 2)]
    return groups


def cascade(p, z, horizon):
    """The step response of a proper system, integrated through its sections in turn."""
    sections = [[ps, []] for ps in in_twos(p)]
    for zs in sorted(in_twos(z), key=len, reverse=True):
        section = next(s for s in sections if len(s[0]) - len(s[1]) >= len(zs))
        section[1] += zs
    n = len(p)
    a, b = np.zeros((n, n)), np.zeros(n)
    cu, du, row = np.zeros(n), 1.0, 0
    for ps, zs in sections:
        ai, bi, ci, di = (np.real(m) for m in signal.zpk2ss(zs, ps, 1.0))
        k = slice(row, row + len(ps))
        a[k, :] += np.outer(bi[:, 0], cu)
        a[k, k] += ai
        b[k] = bi[:, 0] * du
        cu = di[0, 0] * cu
        cu[k] += ci[0]
        du = di[0, 0] * du
        row += len(ps)
    # The rounding of the largest state is all the accuracy the smaller ones can have.
    settled = np.abs(np.linalg.solve(a, b)).max()
    solution = integrate.solve_ivp(lambda t, x: a @ x + b, (0, horizon), np.zeros(n), method="DOP853",
                                   rtol=1e-13, atol=1e-16 + 1e-13 * settled, dense_output=True)
    return lambda t: cu @ solution.sol(t) + du


def metrics(poles, zeros):
    return metrics_of(np.array([value(q) for q in poles]), np.array([value(q) for q in zeros]))


def metrics_of(p, z, gain=1.0, band=(0.1, 100.0)):
    num, den = signal.zpk2tf(z, p, gain)
    num, den = np.real(num), np.real(den)
    quotient, remainder = np.polydiv(num, den)
    constant = quotient[-1] if len(quotient) > 0 and len(num) >= len(den) else 0.0
    proper = signal.lti(remainder if len(num) >= len(den) else num, den)
    final = gain * np.prod(-z).real / np.prod(-p).real

    horizon = (30 + 4 * len(p)) / min(-p.real)
    t = np.linspace(0, horizon, 400001)
    if len(z) > len(p):
        def y(s):
            return constant + signal.step(proper, T=[0.0, s])[1][-1] if s > 0 else constant
        samples = constant + signal.step(proper, T=t)[1]
    else:
        unit = cascade(p, z, horizon)

        def y(s):
            return gain * unit(s)
        samples = y(t)
    r = samples / final

    def first(level):
        k = np.argmax(r >= level)
        return 0.0 if k == 0 else optimize.brentq(lambda s: y(s) / final - level, t[k - 1], t[k], xtol=1e-14)

    # The tops of the samples near the largest, refined: neighbouring tops can differ by less
    # than the grid misses them by.
    peak, peak_time = final, None
    tops = np.nonzero(np.diff(np.sign(np.diff(r))) < 0)[0]
    for k in tops[(r[tops + 1] >= r.max() - 1e-3 * abs(r.max())) & (r[tops + 1] > 1 + 1e-9)]:
        best = optimize.minimize_scalar(lambda s: -y(s) / final, bounds=(t[k], t[k + 2]),
                                        method="bounded", options={"xatol": 1e-12})
        if y(best.x) / final > peak / final:
            peak, peak_time = y(best.x), best.x
    if r[0] > peak / final:
        peak, peak_time = samples[0], 0.0
    outside = np.nonzero(np.abs(r - 1) > 0.02)[0]
    k = outside[-1]
    settling = optimize.brentq(lambda s: abs(y(s) / final - 1) - 0.02, t[k], t[k + 1], xtol=1e-14)

    peak_magnitude, peak_frequency, bandwidth = magnitude_figures(
        lambda w: abs(signal.freqs(num, den, worN=w)[1]), abs(final), band)
    dc_gain = signal.freqs(num, den, worN=[0.0])[1][0].real
    return (dc_gain, final, first(0.9) - first(0.1), peak, peak_time, (peak / final - 1) * 100, settling,
            peak_magnitude, peak_frequency, bandwidth)


def magnitude_figures(magnitudes, dc_magnitude, band):
    """The peak of |H| over the band, refined, and the first crossing of |H(0)|/sqrt(2)."""
    def magnitude(w):
        return magnitudes([w])[0]

    lo, hi = np.log10(band[0]), np.log10(band[1])
    points = int(round(40000 * (hi - lo) / 3))
    grid = np.logspace(lo, hi, points + 1)
    k = int(np.argmax(magnitudes(grid)))
    best = optimize.minimize_scalar(lambda w: -magnitude(w), bounds=(grid[max(k - 1, 0)], grid[min(k + 1, points)]),
                                    method="bounded", options={"xatol": 1e-12})
    level = dc_magnitude / np.sqrt(2)
    wide = np.concatenate(([0.0], np.logspace(min(-4, lo - 3), max(4, hi + 2), 10000 * int(max(4, hi + 2) - min(-4, lo - 3)) + 1)))
    below = np.nonzero(magnitudes(wide) < level)[0]
    bandwidth = None
    if len(below):
        k = below[0]
        bandwidth = optimize.brentq(lambda w: magnitude(w) - level, wide[k - 1], wide[k], xtol=1e-14)
    return magnitude(best.x), best.x, bandwidth


# Records whose complex roots do not all come with their mirror images. Their step is that of
# the real polynomials (the real parts of the coefficients), figured where its poles lie at least
# half a pixel's sigma left of the axis; the magnitude is that of the roots as placed.
LONE = {
    # The halves of a pair repeated three times and once: the real polynomial has a root at 0.76.
    "HalvesRepeatedUnequally": ([(105, 238)] + [(105, 50)] * 3 + [(105, 144)], []),
    "HalvesRepeatedUnequallyThatSettle": ([(108, 72)] * 2 + [(108, 216)], []),
    "FourPairsWithAHalfMissing": ([(143, 0)] * 5 + [(143, 288)] * 3, []),
    "EightEqualLonePoles": ([(143, 0)] * 8, []),
    "EightEqualLonePolesThatSettle": ([(0, 140)] * 8, []),
    # Re((s + 1 - j)^3 (s + 1 + j)) vanishes at s = 0.
    "RealPolynomialThroughTheOrigin": ([(72, 72)] * 3 + [(72, 216)], []),
    "LonePolesAtTheRecordsEdge": ([(143, -32768)] * 4 + [(143, 32767)] * 4, []),
    "ALoneZero": ([(72, 144), (36, 144)], [(108, 72)]),
}


def lone_metrics(poles, zeros):
    p, z = np.array([value(q) for q in poles]), np.array([value(q) for q in zeros])
    num, den = np.atleast_1d(np.real(np.poly(z))), np.real(np.poly(p))
    real_poles, real_zeros = np.roots(den), np.roots(num)
    dc_gain = np.inf if den[-1] == 0 else num[-1] / den[-1]
    step = [None] * 6
    if np.all(real_poles.real <= -0.5 / 72):
        step = metrics_of(real_poles, real_zeros)[1:7]
    magnitudes = lambda w: abs(signal.freqs_zpk(z, p, 1.0, worN=w)[1])
    return (dc_gain, *step, *magnitude_figures(magnitudes, magnitudes([0.0])[0], (0.1, 100.0)))


def text(v):
    return "kNone" if v is None else f"{v:.10g}"


# Exact systems: (gain, poles, zeros, the band of the peak magnitude).
EXACT = {
    # A real pair and a complex pair, with a gain of 10.
    "GainTenPairs": (10.0, [-1, -3, -0.5 + 2j, -0.5 - 2j], [-2], (0.01, 100.0)),
    # Poles from 0.1 to 1000 rad/s; the zero near the slowest makes the step overshoot twofold.
    "SpreadOverDecades": (2.0, [-0.1, -3 + 4j, -3 - 4j, -10, -1000], [-0.05], (0.001, 1e5)),
}

if sys.argv[1:2] == ["exact"]:
    for name, (gain, poles, zeros, band) in EXACT.items():
        print(name, ", ".join(text(v) for v in metrics_of(np.array(poles, complex), np.array(zeros, complex),
                                                          gain, band)))
    sys.exit()

if sys.argv[1:2] == ["lone"]:
    for name, (poles, zeros) in LONE.items():
        if len(sys.argv) > 2 and name not in sys.argv[2:]:
            continue
        print(name, ", ".join(text(v) for v in lone_metrics(poles, zeros)))
    sys.exit()

if sys.argv[1:2] == ["values"]:
    poles, zeros = SYSTEMS[sys.argv[2]]
    times = [float(a) for a in sys.argv[3:]]
    y = cascade(np.array([value(q) for q in poles]), np.array([value(q) for q in zeros]), max(times))
    print(", ".join(f"{{{t:g}, {y(t):.10g}}}" for t in times))
    sys.exit()

for name, (poles, zeros) in SYSTEMS.items():
    if len(sys.argv) > 1 and name not in sys.argv[1:]:
        continue
    print(name, ", ".join(text(v) for v in metrics(poles, zeros)))
