#include "cli/cli.h"
#include "cli/offscreen.h"
#include "cli/options.h"
#include "model/exact.h"
#include "picture/picture.h"
#include "state/state.h"

#include <memory>
#include <ostream>

namespace {

const char kHelp[] =
    "usage: zentrix-cli render FILE [--slot FILE]... [--db] [--impulse|--step] -o OUT.png\n"
    "                          [--pane splane|magnitude|time|phase|all] [--locus]\n"
    "Draws the panes of the window for the system in FILE (recomputed; default input:\n"
    "step) with up to four slot files overlaid as stored, on a linear or (--db) decibel\n"
    "magnitude axis, and writes a PNG to OUT.png (to standard output for -o -). 'all'\n"
    "(the default) draws the three panes at their places on the grey client area;\n"
    "'phase' draws the phase plot. --locus draws the root locus of 1 + K G(s) = 0 over the\n"
    "s-plane, G the system in FILE and K its gain, with the closed loop's poles at K as\n"
    "squares.\n";

// The record that the panes draw of the system in path, else one line to err. A classic file's
// responses are drawn as stored; an exact file stores none, so they are computed for showStep.
std::optional<TSystem> ReadRecord(const std::string& path, int16_t showStep, std::ostream& err)
{
    const std::optional<TReadSystem> read = ReadCompleteSystem(path, err);
    if (!read)
        return std::nullopt;
    std::optional<TSystem> record = ClassicRecord(*read);
    if (!record)
        err << "zentrix-cli: " << NeedsClassicRecord(path, "the panes draw") << "\n";
    else if (read->format == TFileFormat::Exact)
        record->CalcGetOutput(showStep);
    return record;
}

}  // namespace

int CliRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsHelp(args)) {
        out << kHelp;
        return kExitOk;
    }
    std::string file, output, pane = "all";
    std::vector<std::string> slotFiles;
    int16_t showStep = 1, scaleLinear = 1;
    bool locus = false;
    std::vector<TOption> options = InputOptions(showStep);
    options.push_back(FlagOption("--db", [&scaleLinear] { scaleLinear = 0; }));
    options.push_back({"--slot", true,
                       [&](const std::string& slot) -> std::optional<std::string> {
                           if (slotFiles.size() == 4)
                               return "at most four slots";
                           slotFiles.push_back(slot);
                           return std::nullopt;
                       },
                       true});
    options.push_back(FlagOption("--locus", [&locus] { locus = true; }));
    options.push_back(ValueOption("-o", output));
    options.push_back(ValueOption("--pane", pane, {"splane", "magnitude", "time", "phase", "all"}));
    if (const int status = ParseArgs("render", args, options, &file, err))
        return status;
    if (file.empty() || output.empty()) {
        err << "zentrix-cli render: expected a FILE and -o OUT.png (try --help)\n";
        return kExitUsage;
    }

    const std::unique_ptr<QGuiApplication> app = OffscreenApplication();

    auto state = std::make_unique<TZentrixState>();
    const std::optional<TSystem> current = ReadRecord(file, showStep, err);
    if (!current)
        return kExitBadFile;
    state->System[0] = *current;
    state->ShowStep = showStep;
    state->ScaleLinear = scaleLinear;
    state->System[0].CalcGetOutput(showStep);
    if (locus) {
        state->Exact[0] = ExactOf(*current);
        state->Loop.locus = true;
    }
    for (size_t n = 0; n < slotFiles.size(); ++n) {
        const std::optional<TSystem> slot = ReadRecord(slotFiles[n], showStep, err);
        if (!slot)
            return kExitBadFile;
        state->System[n + 1] = *slot;
        state->Overlay[n + 1] = 1;
        state->Loaded[n + 1] = true;
    }
    state->LoadBitmaps();

    const std::string bytes = PngBytes(PanesImage(*state, pane));
    if (bytes.empty()) {
        err << "zentrix-cli render: cannot encode the picture as PNG\n";
        return kExitBadFile;
    }
    return WriteOutput("render", output, bytes, out, err);
}
