#include "model/export.h"
#include "cli/cli.h"
#include "model/names.h"
#include "cli/options.h"
#include "cli/pictures.h"
#include "model/files.h"

#include <ostream>

namespace {

const char kHelp[] =
    "usage: zentrix-cli export FILE --to python|scipy|matlab|latex|svg|png|csv|json [-o OUT]\n"
    "                          [--impulse|--step]\n"
    "Writes the system in FILE for another program: its transfer function (gain 1) as\n"
    "python-control, scipy.signal, MATLAB/Octave or LaTeX code, the window's panes as SVG\n"
    "or PNG, or the responses as 'zentrix-cli eval' gives them (default input: step).\n"
    "The text goes to OUT, or to standard output without -o or with -o -; a picture\n"
    "needs -o OUT (-o - for standard output).\n";

}  // namespace

int CliExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsHelp(args)) {
        out << kHelp;
        return kExitOk;
    }
    std::string file, to, output;
    int16_t showStep = 1;
    std::vector<TOption> options = InputOptions(showStep);
    options.push_back(ValueOption(
        "--to", to, {"python", "scipy", "matlab", "latex", "svg", "png", "csv", "json"}));
    options.push_back(ValueOption("-o", output));
    if (const int status = ParseArgs("export", args, options, &file, err))
        return status;
    const bool picture = to == "svg" || to == "png";
    if (file.empty() || to.empty() || (picture && output.empty())) {
        err << "zentrix-cli export: expected a FILE, --to and, for a picture, -o OUT (try "
               "--help)\n";
        return kExitUsage;
    }
    if (picture && !Pictures()) {
        std::vector<std::string> line = {"export"};
        line.insert(line.end(), args.begin(), args.end());
        return RunPictureProgram(line, out, err);
    }
    std::optional<TSystem> sys = ReadCompleteSystem(file, err);
    if (!sys)
        return kExitBadFile;
    sys->CalcGetOutput(showStep);

    std::string bytes;
    if (picture) {
        bytes = Pictures()->panes(*sys, showStep, to);
    } else if (to == "csv") {
        bytes = ResponsesCsv(*sys);
    } else if (to == "json") {
        bytes = ResponsesJson(*sys, showStep);
    } else {
        const TCodeKind kind = to == "python"   ? TCodeKind::PythonControl
                               : to == "scipy"  ? TCodeKind::Scipy
                               : to == "matlab" ? TCodeKind::Matlab
                                                : TCodeKind::Latex;
        bytes = TransferFunctionCode(*sys, kind);
    }
    if (output.empty() || output == kStandardOutput) {
        out << bytes;
    } else if (const TFileWrite write = WriteFileSafely(output, bytes); !write) {
        err << "zentrix-cli export: cannot write " << ShownName(output) << ": " << write.reason << "\n";
        return kExitBadFile;
    }
    return kExitOk;
}
