/*
 * Turns the render command's arguments into one PNG. CliRender collects the options in a
 * TRenderRequest and then takes one of two routes: with --size a TDocument is opened and drawn by
 * ChartsImage, otherwise a TZentrixState is filled with classic records and drawn by PanesImage.
 * Both routes end in WritePng. A reader that fails returns null or nullopt once its line is on
 * err, so CliRender returns a status without adding a message.
 */
#include "cli/cli.h"
#include "cli/offscreen.h"
#include "cli/options.h"
#include "model/exact.h"
#include "picture/charts_picture.h"
#include "picture/picture.h"
#include "state/document.h"
#include "state/state.h"

#include <memory>
#include <ostream>

namespace {

// CliRender holds to what is promised here: its --slot handler has the limit of four, and pane
// starts as "all".
const char kHelp[] =
    "usage: zentrix-cli render FILE [--slot FILE]... [--db] [--impulse|--step] -o OUT.png\n"
    "                          [--pane splane|magnitude|time|phase|all] [--locus] [--size WxH]\n"
    "Draws the panes of the window for the system in FILE (recomputed; default input:\n"
    "step) with up to four slot files overlaid as stored, on a linear or (--db) decibel\n"
    "magnitude axis, and writes a PNG to OUT.png (to standard output for -o -). 'all'\n"
    "(the default) draws the three panes at their places on the grey client area;\n"
    "'phase' draws the phase plot. --locus draws the root locus of 1 + K G(s) = 0 over the\n"
    "s-plane, G the system in FILE and K its gain, with the closed loop's poles at K as\n"
    "squares.\n"
    "--size WxH draws the resizable layout's charts instead, with their axis numbers, at W x H\n"
    "pixels (each 100 to 4000), for any system, exact or classic, with its gain: 'all' the\n"
    "s-plane on the left and |H| over the time response on the right, each under its title,\n"
    "any other pane that chart alone; each chart shows what it opens with in the window, from\n"
    "the ranges and unit the file sets.\n";

// The record that the panes draw of the system in path, else one line to err. A classic file's
// responses are drawn as stored; an exact file stores none, so they are computed for showStep.
std::optional<TSystem> ReadRecord(const std::string& path, int16_t showStep, std::ostream& err)
{
    const std::optional<TReadSystem> read = ReadCompleteSystem(path, err);
    if (!read)
        return std::nullopt;
    // Empty when no classic record can hold the system; the message then points to --size, whose
    // route through OpenedDocument does not come by here.
    std::optional<TSystem> record = ClassicRecord(*read);
    if (!record)
        err << "zentrix-cli: " << NeedsClassicRecord(path, "the panes draw")
            << "; render --size WxH draws it\n";
    else if (read->format == TFileFormat::Exact)
        record->CalcGetOutput(showStep);
    return record;
}

// What the command line asks to draw.
struct TRenderRequest {
    // PanesState and OpenedDocument unpack these fields by position. showStep and scaleLinear have
    // the same type, so swapping them here would still compile and exchange their meaning there.
    std::string file;
    std::vector<std::string> slotFiles;
    int16_t showStep = 1, scaleLinear = 1;
    bool locus = false;
};

// What the classic panes draw of the file and the slots, each as stored; null after one line
// to err.
std::unique_ptr<TZentrixState> PanesState(const TRenderRequest& request, std::ostream& err)
{
    const auto& [file, slotFiles, showStep, scaleLinear, locus] = request;
    auto state = std::make_unique<TZentrixState>();
    const std::optional<TSystem> current = ReadRecord(file, showStep, err);
    if (!current)
        return nullptr;
    state->System[0] = *current;
    state->ShowStep = showStep;
    state->ScaleLinear = scaleLinear;
    // The current system is computed afresh even when its file stores responses, whereas the slots
    // below keep what ReadRecord gave them.
    state->System[0].CalcGetOutput(showStep);
    if (locus) {
        state->Exact[0] = ExactOf(*current);
        state->Loop.locus = true;
    }
    for (size_t n = 0; n < slotFiles.size(); ++n) {
        const std::optional<TSystem> slot = ReadRecord(slotFiles[n], showStep, err);
        if (!slot)
            return nullptr;
        // Entry 0 is the current system, so the first slot file goes to entry 1 and a fourth to
        // entry 4. The bound on n is kept by the --slot handler, not here.
        state->System[n + 1] = *slot;
        state->Overlay[n + 1] = 1;
        state->Loaded[n + 1] = true;
    }
    state->LoadBitmaps();
    return state;
}

// The document as the window holds it once it has opened the file and recalled the slots;
// null after one line to err.
std::unique_ptr<TDocument> OpenedDocument(const TRenderRequest& request, std::ostream& err)
{
    const auto& [file, slotFiles, showStep, scaleLinear, locus] = request;
    auto document = std::make_unique<TDocument>();
    document->SetShowStep(showStep);
    document->SetScaleLinear(scaleLinear);
    const std::optional<TReadSystem> current = ReadCompleteSystem(file, err);
    if (!current)
        return nullptr;
    document->Open(file, *current);
    for (size_t n = 0; n < slotFiles.size(); ++n) {
        const std::optional<TReadSystem> slot = ReadCompleteSystem(slotFiles[n], err);
        if (!slot)
            return nullptr;
        // Slots are numbered from 1 here too. slot ends with this iteration, so the pointer is
        // good for the call alone.
        document->Recall(int(n + 1), &*slot);
    }
    TLoopView loop;
    loop.locus = locus;
    document->SetLoopView(loop);
    return document;
}

int WritePng(const QImage& image, const std::string& output, std::ostream& out, std::ostream& err)
{
    const std::string bytes = PngBytes(image);
    // No bytes means that the encoding failed; stopping here keeps an empty output from being
    // written in place of a picture.
    if (bytes.empty()) {
        err << "zentrix-cli render: cannot encode the picture as PNG\n";
        return kExitBadFile;
    }
    return WriteOutput("render", output, bytes, out, err);
}

}  // namespace

int CliRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Comes before the check for FILE and -o, so that asking for help alone succeeds.
    if (IsHelp(args)) {
        out << kHelp;
        return kExitOk;
    }
    TRenderRequest request;
    std::string output, pane = "all";
    std::optional<TPictureSize> size;
    std::vector<TOption> options = InputOptions(request.showStep);
    options.push_back(FlagOption("--db", [&request] { request.scaleLinear = 0; }));
    options.push_back({"--slot", true,
                       [&request](const std::string& slot) -> std::optional<std::string> {
                           // Checked before the push: a fifth --slot finds four entries and is
                           // refused with this text, while nullopt accepts the file.
                           if (request.slotFiles.size() == 4)
                               return "at most four slots";
                           request.slotFiles.push_back(slot);
                           return std::nullopt;
                       },
                       true});
    options.push_back(FlagOption("--locus", [&request] { request.locus = true; }));
    options.push_back(ValueOption("-o", output));
    options.push_back(ValueOption("--pane", pane, {"splane", "magnitude", "time", "phase", "all"}));
    options.push_back(SizeOption("--size", size));
    if (const int status = ParseArgs("render", args, options, &request.file, err))
        return status;
    // Empty stands for not given, so an argument that is itself an empty string is refused here as
    // well.
    if (request.file.empty() || output.empty()) {
        err << "zentrix-cli render: expected a FILE and -o OUT.png (try --help)\n";
        return kExitUsage;
    }

    // Qt's text drawing needs a QGuiApplication. Made before the document or the state and kept in
    // a local, it outlives them and the image drawn from them.
    const std::unique_ptr<QGuiApplication> app = OffscreenApplication();
    if (size) {
        const std::unique_ptr<TDocument> document = OpenedDocument(request, err);
        if (!document)
            return kExitBadFile;
        return WritePng(ChartsImage(document->State(), pane, QSize(size->width, size->height)),
                        output, out, err);
    }

    const std::unique_ptr<TZentrixState> state = PanesState(request, err);
    if (!state)
        return kExitBadFile;
    return WritePng(PanesImage(*state, pane), output, out, err);
}
