#pragma once

#include "model/exact.h"
#include "model/margins.h"
#include "model/metrics.h"
#include "model/system.h"

#include <cstdint>
#include <optional>
#include <string>

// What Zentrix writes about a system for other programs. Numbers are in the "C" locale.

// The shortest text that reads back as exactly this value.
std::string ExactText(float value);
std::string ExactText(double value);

// What the JSON adds of a feedback loop: the open loop's margins at the end of the metrics
// object, and the closed loop's poles after the impulse weights.
struct TLoopFigures {
    std::optional<TMargins> margins;
    std::optional<std::vector<TComplex>> closedLoopPoles;
};

// The grid with |H| (also in dB), the time samples with the response and the impulse weights:
// one CSV row per sample, or one JSON object, with the metrics and the loop's figures when given.
std::string ResponsesCsv(const TSystem& sys);
std::string ResponsesJson(const TSystem& sys, int16_t showStep, const TMetrics* metrics = nullptr,
                          const TLoopFigures* loop = nullptr);
// The same of an exact system on the grids of its ranges (RangesOf), the frequencies in Hz under
// "frequency_hz" when ranges.hertz, the metrics' too; JSON gives an infinite value as "infinite".
std::string ResponsesCsv(const TExactSystem& sys, const TRanges& ranges, int16_t showStep);
std::string ResponsesJson(const TExactSystem& sys, const TRanges& ranges, int16_t showStep,
                          const TMetrics* metrics = nullptr, const TLoopFigures* loop = nullptr);

// The transfer function as code for another program: the record's with gain 1, an exact
// system's with its gain. The record's code is that of its exact system.
enum class TCodeKind { PythonControl, Scipy, Matlab, Latex };
std::string TransferFunctionCode(const TSystem& sys, TCodeKind kind);
std::string TransferFunctionCode(const TExactSystem& sys, TCodeKind kind);
