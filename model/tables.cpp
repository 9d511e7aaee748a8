// The responses and metrics as CSV and JSON.
#include "model/export.h"

#include "model/phase.h"
#include "model/readouts.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>

namespace {

template <class Real>
std::string ShortestText(Real value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string DecibelsText(float magnitude, const char* forZero)
{
    if (magnitude <= 0.0f)
        return forZero;
    return ExactText(Decibels(magnitude));
}

std::string JsonNumber(std::optional<double> value)
{
    if (!value)
        return "null";
    if (std::isinf(*value))
        return "\"infinite\"";
    return ExactText(*value);
}

template <typename Element>
void WriteArray(std::ostream& out, const char* name, int count, Element element)
{
    out << "  \"" << name << "\": [";
    for (int k = 0; k < count; ++k)
        out << (k ? ", " : "") << element(k);
    out << "]";
}

void WriteMetrics(std::ostream& out, const TMetrics& m)
{
    const std::pair<const char*, std::optional<double>> values[] = {
        {"dc_gain", m.dcGain},
        {"final_value", m.finalValue},
        {"rise_time", m.riseTime},
        {"peak", m.peak},
        {"peak_time", m.peakTime},
        {"overshoot_percent", m.overshootPercent},
        {"settling_time", m.settlingTime},
        {"peak_magnitude", m.peakMagnitude},
        {"peak_frequency", m.peakFrequency},
        {"bandwidth", m.bandwidth},
    };
    out << "  \"metrics\": {\n    \"stable\": \"" << StabilityWord(m.stability.kind) << "\"";
    // The note holds numbers and words only: nothing to escape.
    out << ",\n    \"stability_note\": "
        << (m.stability.note.empty() ? "null" : "\"" + m.stability.note + "\"");
    for (const auto& [name, value] : values)
        out << ",\n    \"" << name << "\": " << JsonNumber(value);
    out << "\n  }";
}

}  // namespace

std::string ExactText(float value)
{
    return ShortestText(value);
}

std::string ExactText(double value)
{
    return ShortestText(value);
}

std::string ResponsesCsv(const TSystem& sys)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "k,omega,magnitude,magnitude_db,t,response,impulse_weight,phase_deg,group_delay_s\n";
    const TPhaseResponse phase = CalcPhase(sys);
    for (int k = 0; k < kSamples; ++k) {
        out << k << ',' << ExactText(sys.FreqVector[k]) << ',' << ExactText(sys.MagVector[k]) << ','
            << DecibelsText(sys.MagVector[k], "-inf") << ',' << ExactText(k * double(kSampleTime))
            << ',' << ExactText(sys.OutputVector[k]) << ',';
        if (k < sys.NumQuotient)
            out << ExactText(sys.QuotientCoef[k]);
        out << ',' << ExactText(phase.PhaseDeg[k]) << ',' << ExactText(phase.GroupDelay[k]) << '\n';
    }
    return out.str();
}

std::string ResponsesJson(const TSystem& sys, int16_t showStep, const TMetrics* metrics)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "{\n  \"input\": \"" << (showStep ? "step" : "impulse") << "\",\n";
    WriteArray(out, "omega", kSamples, [&](int k) { return ExactText(sys.FreqVector[k]); });
    out << ",\n";
    WriteArray(out, "magnitude", kSamples, [&](int k) { return ExactText(sys.MagVector[k]); });
    out << ",\n";
    WriteArray(out, "magnitude_db", kSamples,
               [&](int k) { return DecibelsText(sys.MagVector[k], "null"); });
    out << ",\n";
    WriteArray(out, "t", kSamples, [&](int k) { return ExactText(k * double(kSampleTime)); });
    out << ",\n";
    WriteArray(out, "response", kSamples, [&](int k) { return ExactText(sys.OutputVector[k]); });
    out << ",\n";
    const TPhaseResponse phase = CalcPhase(sys);
    WriteArray(out, "phase_deg", kSamples, [&](int k) { return ExactText(phase.PhaseDeg[k]); });
    out << ",\n";
    WriteArray(out, "group_delay_s", kSamples,
               [&](int k) { return ExactText(phase.GroupDelay[k]); });
    out << ",\n";
    WriteArray(out, "impulse_weights", sys.NumQuotient,
               [&](int k) { return ExactText(sys.QuotientCoef[k]); });
    if (metrics) {
        out << ",\n";
        WriteMetrics(out, *metrics);
    }
    out << "\n}\n";
    return out.str();
}
