#include "cli/cli.h"
#include "cli/options.h"
#include "model/files.h"

#include <cmath>
#include <ostream>

namespace {

// Places one root as a click would; false with a message when it cannot be placed.
bool Place(TSystem& sys, bool pole, const std::string& option, const std::string& value,
           std::ostream& err)
{
    double first = 0, second = 0;
    if (!ParsePair(value, first, second)) {
        err << "zentrix-cli make: " << option << " expects two numbers as A,B, not '" << value
            << "'\n";
        return false;
    }
    int x = 0, y = 0;
    if (option == "--s-pole" || option == "--s-zero") {
        if (std::fabs(first) > 2.0 || std::fabs(second) > 2.0) {
            err << "zentrix-cli make: " << option << " " << value
                << " lies outside the s-plane (-2..2 on both axes)\n";
            return false;
        }
        x = int(std::lround((first - sys.SigmaMin) / sys.SigmaPerPixel));
        y = int(std::lround((second - sys.OmegaMin) / sys.OmegaPerPixel));
    } else {
        x = int(first);
        y = int(second);
        if (x != first || y != second || !sys.AreaOK(x, y)) {
            err << "zentrix-cli make: " << option << " " << value
                << " is not a pixel of the pane (whole numbers 0..288)\n";
            return false;
        }
    }
    if (!(pole ? sys.CreatePole(x, y) : sys.CreateZero(x, y))) {
        err << "zentrix-cli make: " << option << " " << value << " does not fit: at most 8 "
            << (pole ? "poles" : "zeros") << "\n";
        return false;
    }
    return true;
}

}  // namespace

int CliMake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsHelp(args)) {
        out << "usage: zentrix-cli make [--pole X,Y]... [--zero X,Y]...\n"
               "                        [--s-pole SIGMA,OMEGA]... [--s-zero SIGMA,OMEGA]...\n"
               "                        [--impulse|--step] [-o FILE]\n"
               "Builds a system as the mouse would: X,Y are pane pixels (0..288, the real axis\n"
               "on row 144), snapped to the real axis and to existing roots; an off-axis root\n"
               "comes with its conjugate. SIGMA,OMEGA (-2..2) go to the nearest pixel. The\n"
               "responses are computed (default input: step) and the text form is written to\n"
               "FILE or to standard output.\n";
        return kExitOk;
    }
    TSystem sys;
    int16_t showStep = 1;
    std::string output;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (const std::optional<int16_t> input = InputOption(option)) {
            showStep = *input;
            continue;
        }
        const bool pole = option == "--pole" || option == "--s-pole";
        const bool zero = option == "--zero" || option == "--s-zero";
        if ((pole || zero || option == "-o") && i + 1 < args.size()) {
            const std::string& value = args[++i];
            if (option == "-o")
                output = value;
            else if (!Place(sys, pole, option, value, err))
                return kExitUsage;
            continue;
        }
        err << "zentrix-cli make: unexpected '" << option << "' (try --help)\n";
        return kExitUsage;
    }
    sys.CalcGetOutput(showStep);
    if (output.empty()) {
        out << sys;
    } else if (!WriteSystemFile(output, sys)) {
        err << "zentrix-cli make: cannot write " << output << "\n";
        return kExitBadFile;
    }
    return kExitOk;
}
