#!/usr/bin/python3
"""Prints the reference table of exact_engine_test.cpp.

The magnitude comes from scipy.signal.freqs_zpk. The phase is the sum of the roots' angles, each
on its continuous branch (the principal one left of the jw axis, (90, 270) degrees right of it, a
root on the axis counted from its frequency on as +90), normalised into (-180, 180] at the first
frequency; the script checks that it is scipy's angle modulo 360. The group delay is -d(phase)/dw
from the derivative of log H. The time responses are sums of residues of H(s) (the impulse) and
H(s)/s (the step), repeated poles by their Taylor series, at t_i = t_max i / 511; the script
checks them against scipy.signal.impulse and step where those are accurate (a few poles).

Usage: exact_reference.py"""
import math
import sys

import numpy as np
from scipy import signal

PAIR = lambda s, w: [complex(s, w), complex(s, -w)]

# (name, gain, poles, zeros, frequencies, t_max)
SYSTEMS = [
    ("Textbook", 10.0, [0, -5, -7], [], [0.01, 0.5, 3.7, 5.916079783099616, 40, 1000], 6.0),
    ("RepeatedPoles", 1.0, [-1, -1, -1] + PAIR(-2, 1) + PAIR(-2, 1), [-0.5],
     [0.05, 0.9, 1.0, 2.2, 7, 300], 12.0),
    ("PolesOnTheAxis", 1.0, PAIR(0, 2) + [-1], [-0.3], [0.1, 1.99, 2.0, 2.01, 9], 20.0),
    ("ZerosOnTheAxis", 1.0, [-1, -1, -2], PAIR(0, 3), [0.2, 2.95, 3.0, 3.05, 50], 10.0),
    ("Improper", 10.0, [-4, -5], [-1, -2, -3], [0.1, 1, 4.5, 100], 3.0),
    ("NegativeGain", -3.0, PAIR(-1, 2), [1], [0.1, 1.5, 2.0, 2.5, 30], 8.0),
    # Two samples either side of a lightly damped pair: the phase turns by almost 180 degrees
    # between them, past -180 with the real pole.
    ("SparseResonance", 1.0, PAIR(-1e-3, 1) + [-1], [], [0.9, 1.1], 50.0),
    ("EightAndEight", 2.5,
     [-0.01] + PAIR(-0.1, 0.5) + [-1] + PAIR(-10, 20) + [-100, -1000],
     [-0.05, -0.3] + PAIR(-2, 3) + [-30, -300, 5, -2000],
     [0.001, 0.01, 0.3, 0.5, 22, 1000, 3e4], 460.0),
]
SAMPLES = 512
INDICES = [0, 1, 7, 60, 200, 333, 511]


def angle(r, w):
    """arg(jw - r) on its continuous branch."""
    if r.real == 0:
        return math.pi / 2 if w >= r.imag else -math.pi / 2
    a = math.atan2(w - r.imag, -r.real)
    return a + 2 * math.pi if r.real > 0 and a < 0 else a


def phase(gain, poles, zeros, omega):
    raw = [sum(angle(z, w) for z in zeros) - sum(angle(p, w) for p in poles)
           + (math.pi if gain < 0 else 0) for w in omega]
    offset = -2 * math.pi * math.ceil((raw[0] - math.pi) / (2 * math.pi))
    return [math.degrees(a + offset) for a in raw]


def group_delay(poles, zeros, w):
    jw = 1j * w
    slope = sum(1j / (jw - r) for r in zeros if r.real != 0) \
        - sum(1j / (jw - r) for r in poles if r.real != 0)
    return -np.imag(slope)


def taylor(gain, p, others, zeros, m):
    """The first m Taylor coefficients at u = 0 of gain prod(p + u - z) / prod(p + u - q)."""
    series = np.zeros(m, complex)
    series[0] = gain
    for z in zeros:
        series = series * (p - z) + np.concatenate(([0], series[:-1]))
    for q in others:
        d = p - q
        inverse = np.array([(-1) ** k / d ** (k + 1) for k in range(m)])
        series = np.convolve(series, inverse)[:m]
    return series


def residues_response(gain, poles, zeros, t):
    """The smooth part of the inverse Laplace transform of gain prod(s - z) / prod(s - p)."""
    distinct = []
    for p in poles:
        if p not in distinct:
            distinct.append(p)
    y = np.zeros(len(t), complex)
    for p in distinct:
        m = poles.count(p)
        others = [q for q in poles if q != p]
        g = taylor(gain, p, others, zeros, m)
        for k in range(m):
            power = m - 1 - k
            y += g[k] * np.exp(p * t) * t ** power / math.factorial(power)
    return np.real(y)


def quotient(gain, poles, zeros):
    q, _ = np.polydiv(gain * np.real(np.poly(zeros)) if zeros else np.array([gain]),
                      np.real(np.poly(poles)) if poles else np.array([1.0]))
    return [float(c) for c in q] if len(zeros) >= len(poles) else []


def c_list(values):
    return "{" + ", ".join(f"{v:.17g}" for v in values) + "}"


def c_roots(roots):
    return "{" + ", ".join(f"{{{r.real:.17g}, {r.imag:.17g}}}" for r in map(complex, roots)) + "}"


def main():
    for name, gain, poles, zeros, omega, t_max in SYSTEMS:
        poles = [complex(p) for p in poles]
        zeros = [complex(z) for z in zeros]
        with np.errstate(divide="ignore"):  # |H| is infinite on a pole of the axis
            _, h = signal.freqs_zpk(zeros, poles, gain, worN=np.array(omega))
        magnitude = np.abs(h)
        degrees = phase(gain, poles, zeros, omega)
        for w, hw, d in zip(omega, h, degrees):
            if np.isfinite(hw) and hw != 0:
                turn = (math.degrees(np.angle(hw)) - d) / 360
                assert abs(turn - round(turn)) < 1e-12, (name, w)
        delay = [group_delay(poles, zeros, w) for w in omega]

        t = np.array([t_max * i / (SAMPLES - 1) for i in range(SAMPLES)])
        impulse = residues_response(gain, poles, zeros, t)
        step = residues_response(gain, poles + [0j], zeros, t)
        if len(poles) <= 3:
            tf = signal.ZerosPolesGain(zeros, poles, gain)
            if len(zeros) < len(poles):
                _, scipy_impulse = signal.impulse(tf, T=t)
                assert np.abs(scipy_impulse - impulse).max() < 1e-8 * np.abs(impulse).max(), name
            if len(zeros) <= len(poles):
                _, scipy_step = signal.step(tf, T=t)
                assert np.abs(scipy_step - step).max() < 1e-8 * np.abs(step).max(), name

        print(f'    {{"{name}", {gain:.17g}, {c_roots(poles)}, {c_roots(zeros)},')
        print(f"     {c_list(omega)},")
        print(f"     {c_list(magnitude)},")
        print(f"     {c_list(degrees)},")
        print(f"     {c_list(delay)},")
        print(f"     {t_max:.17g}, {c_list(impulse[INDICES])}, {np.abs(impulse).max():.17g},")
        print(f"     {c_list(step[INDICES])}, {np.abs(step).max():.17g},")
        print(f"     {c_list(quotient(gain, poles, zeros))}, "
              f"{c_list(quotient(gain, poles + [0j], zeros))}}},")


if __name__ == "__main__":
    sys.exit(main())
