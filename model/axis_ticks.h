#pragma once

#include <string>
#include <vector>

// The grid and the numbers of the resizable charts' axes, at round values.

struct TTick {
    double value;
    bool labelled;  // a number is written at it; the others are grid lines alone
};

// The multiples of a round step (1, 2 or 5 times a power of ten) within lo..hi, about count of
// them and every one labelled; step, when given, receives the step.
std::vector<TTick> LinearTicks(double lo, double hi, int count, double* step = nullptr);
// On a logarithmic axis over lo..hi (both > 0): the decades labelled and 2..9 times them as
// grid lines; across so many decades that count would be passed, every few decades alone; and
// within less than a decade or so, the linear ticks. step, when given, receives the linear
// ticks' step there, else 0: each number is then its own step.
std::vector<TTick> LogTicks(double lo, double hi, int count, double* step = nullptr);

// A tick's number as short as step allows: "0.25", "-3", "100"; an exponent ("1e-05", "2e+06")
// for the very small and the very large. Zero is "0", never "-0".
std::string TickText(double value, double step);
