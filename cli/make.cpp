#include "cli/cli.h"
#include "cli/options.h"
#include "model/files.h"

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
        if (std::fabs(first) > 2.0 || std::fabs(second) > 2.0)
            return option + " " + value + " lies outside the s-plane (-2..2 on both axes)";
        x = int(std::lround((first - sys.SigmaMin) / sys.SigmaPerPixel));
        y = int(std::lround((second - sys.OmegaMin) / sys.OmegaPerPixel));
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
    std::vector<TOption> options = InputOptions(showStep);
    options.push_back(ValueOption("-o", output));
    for (const char* root : {"--pole", "--zero", "--s-pole", "--s-zero"})
        options.push_back({root, true, [&sys, root](const std::string& value) {
                               return Place(sys, root, value);
                           }});
    if (const int status = ParseArgs("make", args, options, nullptr, err))
        return status;
    sys.CalcGetOutput(showStep);
    if (output.empty()) {
        out << sys;
    } else if (const TFileWrite write = WriteSystemFile(output, sys); !write) {
        err << "zentrix-cli make: cannot write " << output << ": " << write.reason << "\n";
        return kExitBadFile;
    }
    return kExitOk;
}
