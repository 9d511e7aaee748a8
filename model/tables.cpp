// The responses and metrics as CSV and JSON.
#include "model/export.h"

#include "model/exact_engine.h"
#include "model/phase.h"
#include "model/ranges.h"
#include "model/readouts.h"
#include "model/units.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>

namespace {

// The shortest digits that read back as the same Real, so the type matters: 0.1f gives "0.1",
// while the same float widened to double would give "0.10000000149011612". to_chars ignores
// locales, so the decimal mark is a point whatever the program has set.
template <class Real>
std::string ShortestText(Real value)
{
    // The longest double in this form takes 24 characters, as in -2.2250738585072014e-308, so 32
    // suffice. to_chars writes no terminator; the string ends at the pointer it returns.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Zero has no logarithm, so the caller names what stands for it: "-inf" in CSV, "null" in JSON.
std::string DecibelsText(float magnitude, const char* forZero)
{
    if (magnitude <= 0.0f)
        return forZero;
    return ExactText(Decibels(magnitude));
}

// For figures that may not exist: an absent one becomes null. JSON has no literal for infinity, so
// it goes out as a quoted word, the same for either sign.
std::string JsonNumber(std::optional<double> value)
{
    if (!value)
        return "null";
    if (std::isinf(*value))
        return "\"infinite\"";
    return ExactText(*value);
}

// Writes one member without a comma or newline after it; the caller separates members. The text
// from element goes in raw, so it must already be valid JSON. A count of 0 gives [].
template <typename Element>
void WriteArray(std::ostream& out, const char* name, int count, Element element)
{
    out << "  \"" << name << "\": [";
    for (int k = 0; k < count; ++k)
        out << (k ? ", " : "") << element(k);
    out << "]";
}

// The open loop's margins follow the figures, so that every earlier key stays where it was.
void WriteMetrics(std::ostream& out, const TMetrics& m, const std::optional<TMargins>& margins)
{
    // The order here is the order of the keys. A figure held as a plain double, such as
    // peakFrequency, becomes a filled optional and so is never null.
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
    // The first key has no comma before it; each later one brings its own, so optional keys can
    // follow without a trailing comma.
    out << "  \"metrics\": {\n    \"stable\": \"" << StabilityWord(m.stability.kind) << "\"";
    // The note holds numbers and words only: nothing to escape.
    out << ",\n    \"stability_note\": "
        << (m.stability.note.empty() ? "null" : "\"" + m.stability.note + "\"");
    for (const auto& [name, value] : values)
        out << ",\n    \"" << name << "\": " << JsonNumber(value);
    // Without margins their four keys are left out altogether; with them, a single margin that
    // doesn't exist is written as null.
    if (margins) {
        const std::pair<const char*, std::optional<double>> loop[] = {
            {"gain_margin_db", margins->gainMarginDb},
            {"phase_margin_deg", margins->phaseMarginDeg},
            {"phase_crossover", margins->phaseCrossover},
            {"gain_crossover", margins->gainCrossover},
        };
        for (const auto& [name, value] : loop)
            out << ",\n    \"" << name << "\": " << JsonNumber(value);
    }
    out << "\n  }";
}

// A value for JSON: -0 as 0.
std::string JsonPlain(double value)
{
    // In IEEE arithmetic -0.0 + 0.0 is +0.0, and adding zero changes no other number.
    return ExactText(value + 0.0);
}

// Brings its own leading comma, so it must follow a member already written, and adds nothing when
// there are no closed-loop poles to show.
void WriteLoop(std::ostream& out, const TLoopFigures* loop)
{
    if (!loop || !loop->closedLoopPoles)
        return;
    const std::vector<TComplex>& poles = *loop->closedLoopPoles;
    out << ",\n";
    WriteArray(out, "closed_loop_poles", int(poles.size()), [&](int k) {
        const TComplex p = poles[size_t(k)];
        return "[" + JsonPlain(p.real()) + ", " + JsonPlain(p.imag()) + "]";
    });
}

// Returned by value, so the caller can convert the crossovers without touching the loop's figures.
std::optional<TMargins> LoopMargins(const TLoopFigures* loop)
{
    return loop ? loop->margins : std::nullopt;
}

// A double as JSON has it: an infinite value in words, NaN as null.
std::string JsonReal(double value)
{
    if (std::isnan(value))
        return "null";
    if (std::isinf(value))
        return value > 0 ? "\"infinite\"" : "\"-infinite\"";
    return ExactText(value);
}

// The test is written so that NaN also takes the forZero text, since NaN > 0 is false.
std::string DecibelsOf(double magnitude, const char* forZero)
{
    return magnitude > 0 ? ExactText(MagnitudeDb(magnitude)) : forZero;
}

// The responses of an exact system on its grids, in the units asked for.
struct TExactTable {
    // omega stays in rad/s for the calculation; frequency is the same grid in the unit shown.
    std::vector<double> omega, frequency, t;
    TFrequencyResponse response;
    TTimeResponse time;
    int samples;

    // The grids come first because both responses are calculated on them. ranges.hertz changes
    // only the frequency column, not the magnitudes or phases.
    TExactTable(const TExactSystem& sys, const TRanges& ranges, int16_t showStep)
    {
        const TViewRanges view = RangesOf(sys, ranges);
        samples = view.samples;
        omega = LogFrequencies(view.omegaMin, view.omegaMax, samples);
        for (const double w : omega)
            frequency.push_back(ShownFrequency(w, ranges.hertz));
        t = UniformTimes(view.tMax, samples);
        CalcFrequencyResponse(sys, omega, response);
        CalcTimeResponse(sys, showStep != 0, t, time);
    }
};

// Follows the same flag as ShownFrequency, so that the name agrees with the numbers under it.
const char* FrequencyName(const TRanges& ranges)
{
    return ranges.hertz ? "frequency_hz" : "omega";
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

// Magnitude and response are those stored in the record, so they must have been computed for its
// present roots; only phase and group delay are worked out here.
std::string ResponsesCsv(const TSystem& sys)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "k,omega,magnitude,magnitude_db,t,response,impulse_weight,phase_deg,group_delay_s\n";
    const TPhaseResponse phase = CalcPhase(sys);
    for (int k = 0; k < kSamples; ++k) {
        // 0.078125 is 5/64, exact in binary, so the times carry no rounding: k = 127 gives
        // 9.921875.
        out << k << ',' << ExactText(sys.FreqVector[k]) << ',' << ExactText(sys.MagVector[k]) << ','
            << DecibelsText(sys.MagVector[k], "-inf") << ',' << ExactText(k * double(kSampleTime))
            << ',' << ExactText(sys.OutputVector[k]) << ',';
        // There are at most kMaxQuotient weights for kSamples rows. Later rows leave the field
        // empty but keep its comma, so the columns stay aligned.
        if (k < sys.NumQuotient)
            out << ExactText(sys.QuotientCoef[k]);
        out << ',' << ExactText(phase.PhaseDeg[k]) << ',' << ExactText(phase.GroupDelay[k]) << '\n';
    }
    return out.str();
}

std::string ResponsesJson(const TSystem& sys, int16_t showStep, const TMetrics* metrics,
                          const TLoopFigures* loop)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // showStep only labels the stored response here, so it must match the input that response was
    // computed for.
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
    // No separator before this call: WriteLoop writes one if it has something to add. Margins
    // appear only inside the metrics, so a loop without metrics shows just its poles.
    WriteLoop(out, loop);
    if (metrics) {
        out << ",\n";
        WriteMetrics(out, *metrics, LoopMargins(loop));
    }
    out << "\n}\n";
    return out.str();
}

std::string ResponsesCsv(const TExactSystem& sys, const TRanges& ranges, int16_t showStep)
{
    const TExactTable table(sys, ranges, showStep);
    // Built by appending to a string, with no stream and so no locale to set.
    std::string out = std::string("k,") + FrequencyName(ranges) +
                      ",magnitude,magnitude_db,t,response,impulse_weight,phase_deg,group_delay_s\n";
    for (int k = 0; k < table.samples; ++k) {
        const size_t i = size_t(k);
        const double magnitude = table.response.magnitude[i];
        out += std::to_string(k) + ',' + ExactText(table.frequency[i]) + ',' +
               ExactText(magnitude) + ',' + DecibelsOf(magnitude, "-inf") + ',' +
               ExactText(table.t[i]) + ',' + ExactText(table.time.value[i]) + ',' +
               (i < table.time.impulses.size() ? ExactText(table.time.impulses[i]) : "") + ',' +
               ExactText(table.response.phaseDeg[i]) + ',' +
               ExactText(table.response.groupDelay[i]) + '\n';
    }
    return out;
}

std::string ResponsesJson(const TExactSystem& sys, const TRanges& ranges, int16_t showStep,
                          const TMetrics* metrics, const TLoopFigures* loop)
{
    // Here showStep selects the response that is calculated, as well as its label.
    const TExactTable table(sys, ranges, showStep);
    // The inner lambda keeps a reference to the vector, so pass only vectors that outlive the
    // WriteArray call, as the table's do; a temporary would dangle.
    const auto values = [](const std::vector<double>& v) {
        return [&v](int k) { return JsonReal(v[size_t(k)]); };
    };
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "{\n  \"input\": \"" << (showStep ? "step" : "impulse") << "\",\n";
    WriteArray(out, FrequencyName(ranges), table.samples, values(table.frequency));
    out << ",\n";
    WriteArray(out, "magnitude", table.samples, values(table.response.magnitude));
    out << ",\n";
    WriteArray(out, "magnitude_db", table.samples,
               [&](int k) { return DecibelsOf(table.response.magnitude[size_t(k)], "null"); });
    out << ",\n";
    WriteArray(out, "t", table.samples, values(table.t));
    out << ",\n";
    WriteArray(out, "response", table.samples, values(table.time.value));
    out << ",\n";
    WriteArray(out, "phase_deg", table.samples, values(table.response.phaseDeg));
    out << ",\n";
    WriteArray(out, "group_delay_s", table.samples, values(table.response.groupDelay));
    out << ",\n";
    WriteArray(out, "impulse_weights", int(table.time.impulses.size()),
               values(table.time.impulses));
    WriteLoop(out, loop);
    if (metrics) {
        // The caller's metrics are const and in rad/s, so the conversion is done on a copy.
        TMetrics shown = *metrics;
        shown.peakFrequency = ShownFrequency(shown.peakFrequency, ranges.hertz);
        if (shown.bandwidth)
            shown.bandwidth = ShownFrequency(*shown.bandwidth, ranges.hertz);
        // Only the two crossovers are frequencies; the margins themselves are in decibels and
        // degrees and stay as they are. An absent crossover is skipped and ends up as null.
        std::optional<TMargins> margins = LoopMargins(loop);
        if (margins)
            for (std::optional<double>* omega : {&margins->phaseCrossover, &margins->gainCrossover})
                if (*omega)
                    **omega = ShownFrequency(**omega, ranges.hertz);
        out << ",\n";
        WriteMetrics(out, shown, margins);
    }
    out << "\n}\n";
    return out.str();
}
