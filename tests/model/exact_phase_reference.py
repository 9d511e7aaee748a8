#!/usr/bin/python3
"""Prints the reference table of exact_phase_test.cpp: the phase of scipy.signal.freqs_zpk,
unwrapped by numpy from its principal value at the band's first frequency, and the group delay
from the derivative of log H, at 128 frequencies spread evenly in their logarithm over the band;
a pole pair on the jw axis is left to its own rule (no phase below its frequency, -180 degrees
from it on, no delay) and turns the rest of the curve by that. The values between the grid
frequencies are on the same branch, unwrapped over a dense grid from the first frequency.

Usage: exact_phase_reference.py"""
import math

import numpy as np
from scipy import signal

PAIR = lambda s, w: [complex(s, w), complex(s, -w)]

# (name, gain, poles off the axis, the axis pair's frequency or None, zeros)
SYSTEMS = [
    ("Resonance", 1.0, PAIR(-300, 2000), None, [-50]),
    ("NegativeGain", -2.0, PAIR(-300, 2000), None, [-50]),
    ("AxisPair", 1.0, PAIR(-300, 2000), 400.0, [-50]),
]
LOW, HIGH, SAMPLES = 1.0, 1e5, 128
INDICES = [0, 40, 66, 67, 84, 86, 127]
BETWEEN = [30.0, 2000.0, 5000.0]


def grid():
    first, step = math.log(LOW), (math.log(HIGH) - math.log(LOW)) / (SAMPLES - 1)
    w = np.array([math.exp(first + i * step) for i in range(SAMPLES)])
    w[0], w[-1] = LOW, HIGH
    return w


def phase_and_delay(gain, poles, axis, zeros, w):
    _, h = signal.freqs_zpk(zeros, poles, gain, worN=w)
    phase = np.degrees(np.unwrap(np.angle(h)))
    if axis is not None:
        phase = phase + np.where(w >= axis, -180.0, 0.0)
    jw = 1j * w
    slope = sum(1j / (jw - r) for r in zeros) - sum(1j / (jw - r) for r in poles)
    return phase, -np.imag(slope)


def main():
    w = grid()
    for name, gain, poles, axis, zeros in SYSTEMS:
        phase, delay = phase_and_delay(gain, poles, axis, zeros, w)
        breaks = [i for i in range(1, SAMPLES) if axis is not None and w[i - 1] < axis <= w[i]]
        between = []
        for at in BETWEEN:
            dense = np.geomspace(LOW, at, 20001)
            p, _ = phase_and_delay(gain, poles, axis, zeros, dense)
            between.append(p[-1])
        samples = ", ".join(f"{{{i}, {phase[i]:.17g}, {delay[i]:.17g}}}" for i in INDICES)
        at = ", ".join(f"{{{b:g}, {p:.17g}}}" for b, p in zip(BETWEEN, between))
        print(f'    {{"{name}", {gain:g}, {axis or 0:g},\n     {{{samples}}},\n     {{{at}}},\n'
              f'     {{{", ".join(map(str, breaks))}}}}},')


if __name__ == "__main__":
    main()
