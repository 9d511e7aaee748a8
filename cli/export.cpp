/*
 * Writes one system file in another form, as text or as a picture. The table row found for --to
 * steers the path: a row with exactText takes an exact file's system directly, and everything else
 * goes through a classic record whose responses are computed first. Pictures are drawn here if
 * Pictures() is there, and are otherwise left to RunPictureProgram.
 */
#include "cli/cli.h"
#include "cli/options.h"
#include "cli/pictures.h"
#include "model/formats.h"

#include <ostream>

namespace {

// The usage line names the forms from the table.
const char kHelpAfterUsage[] =
    "                          [--impulse|--step]\n"
    "Writes the system in FILE for another program: its transfer function (with its gain) as\n"
    "python-control, scipy.signal, MATLAB/Octave or LaTeX code, the window's panes as SVG\n"
    "or PNG, or the responses as 'zentrix-cli eval' gives them (default input: step).\n"
    "The text goes to OUT, or to standard output without -o or with -o -; a picture\n"
    "needs -o OUT (-o - for standard output).\n";

// The names are joined by bars, with none before the first, so a form added to the table appears
// in the usage line without a change here.
std::string Help()
{
    std::string names;
    for (const std::string& name : ExportFormatNames())
        names += (names.empty() ? "" : "|") + name;
    return "usage: zentrix-cli export FILE --to " + names + " [-o OUT]\n" + kHelpAfterUsage;
}

}  // namespace

int CliExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsHelp(args)) {
        out << Help();
        return kExitOk;
    }
    std::string file, to, output;
    int16_t showStep = 1;
    std::vector<TOption> options = InputOptions(showStep);
    options.push_back(ValueOption("--to", to, ExportFormatNames()));
    options.push_back(ValueOption("-o", output));
    if (const int status = ParseArgs("export", args, options, &file, err))
        return status;
    const TExportFormatRow* format = ExportFormatNamed(to);
    // A row without a text function is a picture. It needs -o, so that binary data reaches
    // standard output only when asked for by '-o -'.
    const bool picture = format && !format->text;
    if (file.empty() || !format || (picture && output.empty())) {
        err << "zentrix-cli export: expected a FILE, --to and, for a picture, -o OUT (try "
               "--help)\n";
        return kExitUsage;
    }
    if (picture && !Pictures()) {
        // The command's name was taken off before this call and has to be put back in front. This
        // happens before FILE is read, so the other program does the reading and reports its
        // errors.
        std::vector<std::string> line = {"export"};
        line.insert(line.end(), args.begin(), args.end());
        return RunPictureProgram(line, out, err);
    }
    const std::optional<TReadSystem> read = ReadCompleteSystem(file, err);
    if (!read)
        return kExitBadFile;
    if (read->format == TFileFormat::Exact && format->exactText)
        return WriteOutput("export", output, format->exactText(read->exact, read->ranges, showStep),
                           out, err);
    // An exact system may have no classic record, and then the export fails instead of writing
    // something approximate.
    std::optional<TSystem> sys = ClassicRecord(*read);
    if (!sys) {
        err << "zentrix-cli: "
            << NeedsClassicRecord(file, picture ? "the panes draw" : "this export writes") << "\n";
        return kExitBadFile;
    }
    // Must precede both branches below, which use the responses computed here for the chosen
    // input.
    sys->CalcGetOutput(showStep);

    const std::string bytes =
        picture ? Pictures()->panes(*sys, showStep, format->format) : format->text(*sys, showStep);
    return WriteOutput("export", output, bytes, out, err);
}
