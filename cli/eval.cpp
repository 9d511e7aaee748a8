#include "cli/cli.h"
#include "cli/options.h"

#include <cmath>
#include <ostream>

namespace {

constexpr double kSampleTime = 0.078125;

std::string Decibels(float magnitude, const char* forZero)
{
    if (magnitude <= 0.0f)
        return forZero;
    return ExactText(20.0 * std::log10(double(magnitude)));
}

void WriteCsv(const TSystem& sys, std::ostream& out)
{
    out << "k,omega,magnitude,magnitude_db,t,response,impulse_weight\n";
    for (int k = 0; k < 128; ++k) {
        out << k << ',' << ExactText(sys.FreqVector[k]) << ',' << ExactText(sys.MagVector[k]) << ','
            << Decibels(sys.MagVector[k], "-inf") << ',' << ExactText(k * kSampleTime) << ','
            << ExactText(sys.OutputVector[k]) << ',';
        if (k < sys.NumQuotient)
            out << ExactText(sys.QuotientCoef[k]);
        out << '\n';
    }
}

template <typename Element>
void WriteArray(std::ostream& out, const char* name, int count, Element element, bool last = false)
{
    out << "  \"" << name << "\": [";
    for (int k = 0; k < count; ++k)
        out << (k ? ", " : "") << element(k);
    out << "]" << (last ? "\n" : ",\n");
}

void WriteJson(const TSystem& sys, int16_t showStep, std::ostream& out)
{
    out << "{\n  \"input\": \"" << (showStep ? "step" : "impulse") << "\",\n";
    WriteArray(out, "omega", 128, [&](int k) { return ExactText(sys.FreqVector[k]); });
    WriteArray(out, "magnitude", 128, [&](int k) { return ExactText(sys.MagVector[k]); });
    WriteArray(out, "magnitude_db", 128, [&](int k) { return Decibels(sys.MagVector[k], "null"); });
    WriteArray(out, "t", 128, [&](int k) { return ExactText(k * kSampleTime); });
    WriteArray(out, "response", 128, [&](int k) { return ExactText(sys.OutputVector[k]); });
    WriteArray(
        out, "impulse_weights", sys.NumQuotient,
        [&](int k) { return ExactText(sys.QuotientCoef[k]); }, true);
    out << "}\n";
}

}  // namespace

int CliEval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsHelp(args)) {
        out << "usage: zentrix-cli eval FILE [--impulse|--step] [--format csv|json]\n"
               "Recomputes the system in FILE (default input: step) and prints the frequency\n"
               "grid with |H(jw)| (also in dB), the time samples t = k * 0.078125 s with the\n"
               "response, and the impulse weights at t = 0 (highest power of s first).\n"
               "FILE must hold a whole system; 'zentrix-cli check' tells what is wrong.\n";
        return kExitOk;
    }
    std::string file;
    std::string format = "csv";
    int16_t showStep = 1;
    std::vector<TOption> options = InputOptions(showStep);
    options.push_back(ValueOption("--format", format, {"csv", "json"}));
    if (const int status = ParseArgs("eval", args, options, &file, err))
        return status;
    if (file.empty()) {
        err << "zentrix-cli eval: expected a FILE (try --help)\n";
        return kExitUsage;
    }
    std::optional<TSystem> sys = ReadCompleteSystem(file, err);
    if (!sys)
        return kExitBadFile;
    sys->CalcGetOutput(showStep);
    if (format == "json")
        WriteJson(*sys, showStep, out);
    else
        WriteCsv(*sys, out);
    return kExitOk;
}
