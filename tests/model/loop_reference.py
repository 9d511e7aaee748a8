#!/usr/bin/env python3
"""Reference figures of the feedback loop for tests/model/loop_test.cpp, from numpy and scipy.

Each system is its gain and its roots. "poles" prints numpy.roots of den + K gain num at each K;
"locus" the break points (roots of num den' - num' den where K = -den/(gain num) is real and of
the locus's sign) and the jw-axis crossings (real roots w >= 0 of Im den(jw)/num(jw), with K the
real -den/(gain num) there); "margins" the crossovers of |L(jw)| = 1 and arg L(jw) = -180 found
on a grid of 2e6 frequencies, each refined by scipy.optimize.brentq.
"""
import sys

import numpy as np
from scipy import optimize

SYSTEMS = {
    "ThreePoles": (1, [0, -1, -2], []),
    "ZeroLeftOfTwoPoles": (1, [0, -1], [-3]),
    "PairAndTwoPoles": (1, [0, -4, -2 + 4j, -2 - 4j], []),
    "PairWithAZero": (2, [-1, -1 + 2j, -1 - 2j], [-3]),
    "AsManyZerosAsPoles": (1, [-1, -3], [-2, -4]),
    "Resonance": (20, [-0.05 + 1.99937490j, -0.05 - 1.99937490j, -10], []),
    "OnTheAxis": (1, [0, 2j, -2j], [-1]),
    "Unstable": (10, [1, -5], [-2]),
    "OnePole": (2, [-1], []),
    "Small": (0.5, [-1], []),
    "DoubleIntegrator": (1, [0, 0], []),
    "EightAndEight": (2, [-0.5, -1, -1.5, -3, -1 + 1.5j, -1 - 1.5j, -0.3 + 2.5j, -0.3 - 2.5j],
                      [-0.2, -2, -2.5, -4, -2 + 1j, -2 - 1j, -0.5 + 3j, -0.5 - 3j]),
}


def polys(name):
    gain, poles, zeros = SYSTEMS[name]
    return gain, np.real(np.poly(poles)), np.real(np.poly(zeros)) if zeros else np.array([1.0])


def closed_loop_poles(name, ks):
    gain, den, num = polys(name)
    for k in ks:
        roots = np.roots(np.polyadd(den, k * gain * num))
        roots = sorted(roots, key=lambda r: (r.real, r.imag))
        text = ", ".join("{%r, %r}" % (r.real, r.imag) for r in roots)
        print('    {"%s", %r, {%s}},' % (name, k, text))


def locus(name, sign):
    gain, den, num = polys(name)
    w = np.polysub(np.polymul(num, np.polyder(den)), np.polymul(np.polyder(num), den))
    for s in np.roots(w):
        k = -np.polyval(den, s) / (gain * np.polyval(num, s))
        if abs(k.imag) < 1e-9 * abs(k) and sign * k.real > 0:
            print("  break %r: k %r s %r" % (name, k.real, s))
    # den(jw) conj(num(jw)) has imaginary part 0 where jw is on the locus.
    jw = np.poly1d([1j, 0])
    d = np.poly1d(den)(jw)
    n = np.poly1d(num)(jw)
    nc = np.poly1d(np.conj(n.coeffs))
    im = np.imag((d * nc).coeffs)
    for w in np.roots(im):
        if abs(w.imag) < 1e-9 and w.real >= -1e-12:
            w = abs(w.real)
            k = -np.polyval(den, 1j * w) / (gain * np.polyval(num, 1j * w))
            if sign * k.real > 0:
                print("  cross %r: k %r omega %r" % (name, k.real, w))


def margins(name):
    gain, poles, zeros = SYSTEMS[name]

    def L(w):
        s = 1j * w
        value = gain
        for z in zeros:
            value = value * (s - z)
        for p in poles:
            value = value / (s - p)
        return value

    axis = [p.imag for p in np.atleast_1d(poles) + 0j if p.real == 0 and p.imag > 0]
    # Off the round frequencies, so that no grid point lies on a crossover.
    grid = np.logspace(-4, 4, 2000001) * (1 + 1e-7)
    values = L(grid)
    logmag = np.log(np.abs(values))
    im = np.imag(values)
    found = []
    for f, kind in ((logmag, "gain"), (im, "phase")):
        change = np.nonzero(np.sign(f[:-1]) * np.sign(f[1:]) < 0)[0]
        for i in change:
            a, b = grid[i], grid[i + 1]
            if any(a < w < b for w in axis):
                continue
            func = (lambda w: np.log(abs(L(w)))) if kind == "gain" else (lambda w: np.imag(L(w)))
            w = optimize.brentq(func, a, b, xtol=1e-300, rtol=1e-15)
            v = L(w)
            if kind == "gain":
                pm = np.degrees(np.angle(-v))
                found.append("gain w %r pm %r" % (w, pm))
            elif v.real < 0:
                found.append("phase w %r gm %r" % (w, -20 * np.log10(abs(v))))
    print("  margins %r: %s" % (name, "; ".join(found) or "none"))


if __name__ == "__main__":
    for name in ["ThreePoles", "PairWithAZero", "AsManyZerosAsPoles", "Unstable"]:
        closed_loop_poles(name, [0.1, 0.5, 1, 2.5, 6, 10, 100, 1000])
    for name in ["ThreePoles", "ZeroLeftOfTwoPoles", "PairAndTwoPoles", "PairWithAZero",
                 "EightAndEight"]:
        locus(name, 1)
    locus("ThreePoles", -1)
    for name in ["ThreePoles", "Resonance", "OnTheAxis", "Unstable", "OnePole", "Small",
                 "DoubleIntegrator", "PairWithAZero"]:
        margins(name)
