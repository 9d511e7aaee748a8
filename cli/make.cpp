#include "cli/cli.h"
#include "cli/options.h"
#include "model/export.h"
#include "model/names.h"
#include "model/placement.h"
#include "model/polynomial.h"
#include "model/quote.h"

#include <optional>
#include <ostream>
#include <sstream>

namespace {

// One root as given on the command line, placed once the whole line is read.
struct TGivenRoot {
    std::string option, value;
    double first, second;
};

// Places one root as a click would; the line that refuses it, if it is refused.
std::optional<std::string> Place(TSystem& sys, const TGivenRoot& root)
{
    const std::string& option = root.option;
    const bool pole = option == "--pole" || option == "--s-pole";
    const std::optional<TRefusal> refusal = option == "--s-pole" || option == "--s-zero"
                                                ? PlaceRoot(sys, pole, {root.first, root.second})
                                                : PlaceAtPixel(sys, pole, root.first, root.second);
    if (!refusal)
        return std::nullopt;
    const char* verb = refusal->kind == TRefusal::OutsideThePlane ? "lies " : "";
    return option + " " + root.value + " " + verb + refusal->Text();
}

TOption RootOption(const char* name, std::vector<TGivenRoot>& roots)
{
    return {name, true,
            [name, &roots](const std::string& value) -> std::optional<std::string> {
                TGivenRoot root{name, value, 0, 0};
                if (!ParsePair(value, root.first, root.second))
                    return "expects two numbers as A,B, not " + QuoteTyped(ShownName(value));
                roots.push_back(root);
                return std::nullopt;
            },
            true};
}

// The coefficients of --num or --den, with the text they were given as.
struct TGivenCoefficients {
    std::string text;
    TPolynomial coefficients{1.0};
};

TOption CoefficientsOption(const char* name, std::optional<TGivenCoefficients>& given)
{
    return {name, true, [&given](const std::string& value) -> std::optional<std::string> {
                TGivenCoefficients parsed{value, {}};
                if (const std::optional<TRefusal> refusal =
                        ParseCoefficients(value, parsed.coefficients))
                    return refusal->Text();
                given = parsed;
                return std::nullopt;
            }};
}

}  // namespace

int CliMake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsHelp(args)) {
        out << "usage: zentrix-cli make [--pole X,Y]... [--zero X,Y]...\n"
               "                        [--s-pole SIGMA,OMEGA]... [--s-zero SIGMA,OMEGA]...\n"
               "                        [--num A,B,...] [--den C,D,...]\n"
               "                        [--impulse|--step] [-o FILE]\n"
               "Builds a system as the mouse would: X,Y are pane pixels (0..287, the real axis\n"
               "on row 144), snapped to the real axis and to existing roots; an off-axis root\n"
               "comes with its conjugate. SIGMA,OMEGA (-2..2) go to the nearest pixel. The\n"
               "responses are computed (default input: step) and the text form is written to\n"
               "FILE, or to standard output without -o or with -o -.\n"
               "--num and --den give the numerator's and the denominator's real coefficients,\n"
               "highest power first (degree at most 8); their roots go to the nearest pixels\n"
               "as SIGMA,OMEGA do, after the other roots, and the largest placement error goes\n"
               "to standard error, with the gain of the leading coefficients when it is not 1:\n"
               "systems have gain 1. Roots outside the s-plane, a degree above 8, a leading zero\n"
               "and a coefficient that is not finite are refused with status 1.\n";
        return kExitOk;
    }
    int16_t showStep = 1;
    std::string output;
    std::vector<TGivenRoot> roots;
    std::optional<TGivenCoefficients> numerator, denominator;
    std::vector<TOption> options = InputOptions(showStep);
    options.push_back(ValueOption("-o", output));
    for (const char* root : {"--pole", "--zero", "--s-pole", "--s-zero"})
        options.push_back(RootOption(root, roots));
    options.push_back(CoefficientsOption("--num", numerator));
    options.push_back(CoefficientsOption("--den", denominator));
    if (const int status = ParseArgs("make", args, options, nullptr, err))
        return status;

    TSystem sys;
    for (const TGivenRoot& root : roots) {
        if (const std::optional<std::string> refusal = Place(sys, root)) {
            err << "zentrix-cli make: " << *refusal << "\n";
            return kExitBadFile;
        }
    }
    if (numerator || denominator) {
        const TPlacement placed =
            PlaceCoefficients(sys, numerator.value_or(TGivenCoefficients()).coefficients,
                              denominator.value_or(TGivenCoefficients()).coefficients);
        if (placed.refusal) {
            const bool inNumerator = placed.refusedPart == TPlacement::Numerator;
            err << "zentrix-cli make: " << (inNumerator ? "--num " : "--den ")
                << (inNumerator ? numerator : denominator)->text << ": " << placed.refusal->Text()
                << "\n";
            return kExitBadFile;
        }
        err << "zentrix-cli make: largest placement error " << ExactText(placed.largestError)
            << " (pixel grid 1/72)\n";
        if (const std::string gain = GainNotKept(placed); !gain.empty())
            err << "zentrix-cli make: " << gain << "\n";
    }
    sys.CalcGetOutput(showStep);
    std::ostringstream text;
    text << sys;
    return WriteOutput("make", output, text.str(), out, err);
}
