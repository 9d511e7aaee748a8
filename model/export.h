#pragma once

#include "model/exact.h"
#include "model/metrics.h"
#include "model/system.h"

#include <cstdint>
#include <string>

// What Zentrix writes about a system for other programs. Numbers are in the "C" locale.

// The shortest text that reads back as exactly this value.
std::string ExactText(float value);
std::string ExactText(double value);

// The grid with |H| (also in dB), the time samples with the response and the impulse weights:
// one CSV row per sample, or one JSON object, with the metrics when given.
std::string ResponsesCsv(const TSystem& sys);
std::string ResponsesJson(const TSystem& sys, int16_t showStep, const TMetrics* metrics = nullptr);
// The same of an exact system on the grids of its ranges (RangesOf), the frequencies in Hz under
// "frequency_hz" when ranges.hertz, the metrics' too; JSON gives an infinite value as "infinite".
std::string ResponsesCsv(const TExactSystem& sys, const TRanges& ranges, int16_t showStep);
std::string ResponsesJson(const TExactSystem& sys, const TRanges& ranges, int16_t showStep,
                          const TMetrics* metrics = nullptr);

// The transfer function as code for another program: the record's with gain 1, an exact
// system's with its gain. The record's code is that of its exact system.
enum class TCodeKind { PythonControl, Scipy, Matlab, Latex };
std::string TransferFunctionCode(const TSystem& sys, TCodeKind kind);
std::string TransferFunctionCode(const TExactSystem& sys, TCodeKind kind);
