#!/usr/bin/env python3
"""Reference metrics for tests/model/metrics_test.cpp, from scipy.signal.

Each system is given by its roots as pane pixels (sigma = (x-144)/72, omega = (144-y)/72).
The DC gain is H(0) from scipy.signal.freqs, signed; the step response comes from
scipy.signal.step, its crossings and extremes from scipy.optimize; the magnitude from
scipy.signal.freqs. Printed as rows of the C++ table; names
given as arguments choose the systems.
"""
import sys

import numpy as np
from scipy import optimize, signal

SYSTEMS = {
    "Underdamped": ([(108, 252), (108, 36)], []),
    "Overdamped": ([(108, 144), (0, 144)], []),
    "CriticallyDamped": ([(72, 144), (72, 144)], []),
    "RealPole": ([(72, 144)], []),
    "ZeroInTheRightHalfPlane": ([(72, 144), (0, 144)], [(216, 144)]),
    "NonMinimumPhase": ([(72, 144), (72, 144)], [(216, 144)]),
    "Improper": ([(0, 144)], [(72, 144), (108, 144)]),
    "LightlyDamped": ([(143, 252), (143, 36)], []),
}


def value(p):
    return complex((p[0] - 144) / 72, (144 - p[1]) / 72)


def metrics(poles, zeros):
    p = np.array([value(q) for q in poles])
    z = np.array([value(q) for q in zeros])
    num, den = signal.zpk2tf(z, p, 1.0)
    num, den = np.real(num), np.real(den)
    quotient, remainder = np.polydiv(num, den)
    constant = quotient[-1] if len(quotient) > 0 and len(num) >= len(den) else 0.0
    proper = signal.lti(remainder if len(num) >= len(den) else num, den)
    final = np.prod(-z).real / np.prod(-p).real

    def y(t):
        return constant + signal.step(proper, T=[0.0, t])[1][-1] if t > 0 else constant

    horizon = (30 + 4 * len(p)) / min(-p.real)
    t = np.linspace(0, horizon, 400001)
    samples = constant + signal.step(proper, T=t)[1]
    r = samples / final

    def first(level):
        k = np.argmax(r >= level)
        return 0.0 if k == 0 else optimize.brentq(lambda s: y(s) / final - level, t[k - 1], t[k], xtol=1e-14)

    peak, peak_time = final, None
    for k in np.nonzero(np.diff(np.sign(np.diff(r))) < 0)[0]:
        best = optimize.minimize_scalar(lambda s: -y(s) / final, bounds=(t[k], t[k + 2]),
                                        method="bounded", options={"xatol": 1e-12})
        if y(best.x) / final > peak / final:
            peak, peak_time = y(best.x), best.x
    if r[0] > peak / final:
        peak, peak_time = samples[0], 0.0
    outside = np.nonzero(np.abs(r - 1) > 0.02)[0]
    k = outside[-1]
    settling = optimize.brentq(lambda s: abs(y(s) / final - 1) - 0.02, t[k], t[k + 1], xtol=1e-14)

    def magnitude(w):
        return abs(signal.freqs(num, den, worN=[w])[1][0])

    grid = np.logspace(-1, 2, 40001)
    k = int(np.argmax(abs(signal.freqs(num, den, worN=grid)[1])))
    best = optimize.minimize_scalar(lambda w: -magnitude(w), bounds=(grid[max(k - 1, 0)], grid[min(k + 1, 40000)]),
                                    method="bounded", options={"xatol": 1e-12})
    level = abs(final) / np.sqrt(2)
    wide = np.concatenate(([0.0], np.logspace(-4, 4, 80001)))
    below = np.nonzero(abs(signal.freqs(num, den, worN=wide)[1]) < level)[0]
    bandwidth = None
    if len(below):
        k = below[0]
        bandwidth = optimize.brentq(lambda w: magnitude(w) - level, wide[k - 1], wide[k], xtol=1e-14)
    dc_gain = signal.freqs(num, den, worN=[0.0])[1][0].real
    return (dc_gain, final, first(0.9) - first(0.1), peak, peak_time, (peak / final - 1) * 100, settling,
            magnitude(best.x), best.x, bandwidth)


def text(v):
    return "kNone" if v is None else f"{v:.10g}"


for name, (poles, zeros) in SYSTEMS.items():
    if len(sys.argv) > 1 and name not in sys.argv[1:]:
        continue
    print(name, ", ".join(text(v) for v in metrics(poles, zeros)))
