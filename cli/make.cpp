#include "cli/cli.h"
#include "model/names.h"
#include "cli/options.h"
#include "model/export.h"
#include "model/files.h"
#include "model/placement.h"
#include "model/polynomial.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

// Places one root as a click would; "" when placed, else the line that refuses it.
std::string Place(TSystem& sys, const std::string& option, const std::string& value)
{
    const bool pole = option == "--pole" || option == "--s-pole";
    double first = 0, second = 0;
    if (!ParsePair(value, first, second))
        return option + " expects two numbers as A,B, not '" + value + "'";
    int x = 0, y = 0;
    if (option == "--s-pole" || option == "--s-zero") {
        const std::string refusal = PlaceRoot(sys, pole, {first, second});
        if (refusal.empty())
            return "";
        if (refusal.rfind("outside", 0) == 0)
            return option + " " + value + " lies " + refusal;
        return option + " " + value + " " + refusal;
    } else {
        // Checked in double first: int() of a value beyond int's range is undefined.
        const bool whole = std::fabs(first) <= kPlaneSize && std::fabs(second) <= kPlaneSize &&
                           first == std::trunc(first) && second == std::trunc(second);
        if (!whole || !sys.AreaOK(int(first), int(second)))
            return option + " " + value + " is not a pixel of the pane (whole numbers 0..288)";
        x = int(first);
        y = int(second);
    }
    if (!(pole ? sys.CreatePole(x, y) : sys.CreateZero(x, y)))
        return option + " " + value + " does not fit: at most 8 " + (pole ? "poles" : "zeros");
    return "";
}

// Places the roots of one polynomial, numerator as zeros, denominator as poles.
std::string PlacePolynomial(TSystem& sys, bool denominator, const std::string& value,
                            double& largestError)
{
    const std::string option = denominator ? "--den" : "--num";
    TPolynomial coefficients;
    if (std::string refusal = ParseCoefficients(value, coefficients); !refusal.empty())
        return option + " " + refusal;
    const TPlacement placed = denominator ? PlaceCoefficients(sys, {1.0}, coefficients)
                                          : PlaceCoefficients(sys, coefficients, {1.0});
    if (!placed.refusal.empty())
        return option + " " + value + ": " + placed.refusal.substr(placed.refusal.find(": ") + 2);
    largestError = std::max(largestError, placed.largestError);
    return "";
}

}  // namespace

int CliMake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsHelp(args)) {
        out << "usage: zentrix-cli make [--pole X,Y]... [--zero X,Y]...\n"
               "                        [--s-pole SIGMA,OMEGA]... [--s-zero SIGMA,OMEGA]...\n"
               "                        [--num A,B,...] [--den C,D,...]\n"
               "                        [--impulse|--step] [-o FILE]\n"
               "Builds a system as the mouse would: X,Y are pane pixels (0..288, the real axis\n"
               "on row 144), snapped to the real axis and to existing roots; an off-axis root\n"
               "comes with its conjugate. SIGMA,OMEGA (-2..2) go to the nearest pixel. The\n"
               "responses are computed (default input: step) and the text form is written to\n"
               "FILE or to standard output.\n"
               "--num and --den give the numerator's and the denominator's real coefficients,\n"
               "highest power first (degree at most 8); their roots go to the nearest pixels\n"
               "as SIGMA,OMEGA do, after the other roots, and the largest placement error goes\n"
               "to standard error. Roots outside the s-plane, a degree above 8, a leading zero\n"
               "and a coefficient that is not finite are refused with status 1.\n";
        return kExitOk;
    }
    TSystem sys;
    int16_t showStep = 1;
    std::string output;
    std::vector<TOption> options = InputOptions(showStep);
    options.push_back(ValueOption("-o", output));
    for (const char* root : {"--pole", "--zero", "--s-pole", "--s-zero"})
        options.push_back({root, true, [&sys, root](const std::string& value) {
                               return Place(sys, root, value);
                           }});
    std::string numerator, denominator;
    options.push_back(ValueOption("--num", numerator));
    options.push_back(ValueOption("--den", denominator));
    if (const int status = ParseArgs("make", args, options, nullptr, err))
        return status;
    std::optional<double> largestError;
    if (!numerator.empty() || !denominator.empty()) {
        double error = 0;
        for (const bool isDenominator : {false, true}) {
            const std::string& value = isDenominator ? denominator : numerator;
            if (value.empty())
                continue;
            if (const std::string refusal = PlacePolynomial(sys, isDenominator, value, error);
                !refusal.empty()) {
                err << "zentrix-cli make: " << refusal << "\n";
                return kExitBadFile;
            }
        }
        largestError = error;
    }
    if (largestError)
        err << "zentrix-cli make: largest placement error " << ExactText(*largestError)
            << " (pixel grid 1/72)\n";
    sys.CalcGetOutput(showStep);
    if (output.empty()) {
        out << sys;
    } else if (const TFileWrite write = WriteSystemFile(output, sys); !write) {
        err << "zentrix-cli make: cannot write " << ShownName(output) << ": " << write.reason << "\n";
        return kExitBadFile;
    }
    return kExitOk;
}
