#!/usr/bin/env python3
"""Prints the reference table of phase_test.cpp: numpy's unwrap of scipy.signal.freqs_zpk and
the group delay from the derivative of log H, on the record's frequency grid.

Usage: phase_reference.py"""
import math

import numpy as np
from scipy import signal

# (name, poles, zeros) as pane pixels; sigma = (x - 144) / 72, omega = (y - 144) / 72.
SYSTEMS = [
    ("UnderdampedPair", [(108, 36), (108, 252)], []),
    ("AllPassRealPair", [(72, 144)], [(216, 144)]),
    ("MixedHalfPlanes", [(100, 60), (100, 228), (180, 100), (180, 188), (130, 144)],
     [(60, 144), (200, 30), (200, 258)]),
    ("Integrator", [(144, 144)], [(36, 144)]),
]
INDICES = [0, 21, 42, 63, 84, 105, 127]


def grid():
    """The 128 float32 frequencies, 0.1 to 100 rad/s evenly spaced in log10."""
    first, last = math.log10(0.1), math.log10(100.0)
    return np.array([float(np.float32(10.0 ** (first + i * (last - first) / 127)))
                     for i in range(128)])


def value(p):
    return (p[0] - 144) / 72 + 1j * (p[1] - 144) / 72


def main():
    w = grid()
    for name, poles, zeros in SYSTEMS:
        p = np.array([value(r) for r in poles])
        z = np.array([value(r) for r in zeros])
        _, h = signal.freqs_zpk(z, p, 1, worN=w)
        phase = np.degrees(np.unwrap(np.angle(h)))
        jw = 1j * w
        slope = sum(1j / (jw - r) for r in z) - sum(1j / (jw - r) for r in p)
        delay = -np.imag(slope) if len(z) + len(p) else np.zeros_like(w)
        print(f'    {{"{name}", {poles}, {zeros},'.replace("(", "{").replace(")", "}")
              .replace("[", "{").replace("]", "}"))
        print("     {" + ", ".join(f"{{{i}, {phase[i]:.17g}, {delay[i]:.17g}}}"
                                   for i in INDICES) + "}},")


if __name__ == "__main__":
    main()
