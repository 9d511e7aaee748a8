/*
 * Turns eval's command line into a TEvalSettings and evaluates the files named. The options are
 * bound to the settings' members and to local variables, which parsing fills in; the defaults and
 * checks that depend on several options therefore follow the parse. One file goes through
 * EvaluateFile and its text is printed as it comes, while several go to EvalFiles, which adds the
 * file names.
 */
#include "cli/batch.h"
#include "cli/cli.h"
#include "cli/options.h"
#include "model/exact_file.h"
#include "model/export.h"
#include "model/ranges.h"

#include <algorithm>
#include <ostream>
#include <thread>

namespace {

// The text is put together at run time so that the limits it quotes come from the constants the
// code uses. The default number of samples is what RangesOf gives for an empty system with no
// ranges set.
std::string Help()
{
    return "usage: zentrix-cli eval FILE... [--impulse|--step] [--format csv|json] [--metrics]\n"
           "                        [--jobs N] [--omega-min W] [--omega-max W] [--t-max T]\n"
           "                        [--samples N] [--hz] [--loop-gain K]\n"
           "Recomputes the system in FILE (default input: step) and prints the frequency\n"
           "grid with |H(jw)| (also in dB), the time samples t = k * " +
           ExactText(kSampleTime) +
           " s with the\n"
           "response, the impulse weights at t = 0 (highest power of s first), and at each\n"
           "frequency the phase in degrees (unwrapped) and the group delay in seconds.\n"
           "FILE must hold a whole system; 'zentrix-cli check' tells what is wrong.\n"
           "--metrics (JSON, the default with it) adds an object \"metrics\" from the exact "
           "response:\n"
           "stable (stable, marginally stable or unstable, decided on the poles as placed),\n"
           "stability_note (\"the pole at 1.000 is cancelled by a zero\" or null),\n"
           "dc_gain (H(0), signed), final_value, rise_time, peak,\n"
           "peak_time, overshoot_percent, settling_time (2 %), peak_magnitude and\n"
           "peak_frequency (over " +
           ExactText(kLowestFrequency) + ".." + ExactText(kHighestFrequency) +
           " rad/s), bandwidth (-3 dB), and of the open loop\n"
           "K G (K = 1 without --loop-gain) gain_margin_db, phase_margin_deg, phase_crossover\n"
           "(the frequency of the gain margin) and gain_crossover (that of the phase margin),\n"
           "the smallest of several; null where undefined, \"infinite\" where infinite (a\n"
           "margin without a crossover).\n"
           "--loop-gain K (a finite number other than 0) evaluates instead the closed loop\n"
           "K G / (1 + K G) of the system G in FILE under unity negative feedback, on the grids\n"
           "of an exact file; its JSON adds \"closed_loop_poles\", [sigma, omega] each.\n"
           "With several files the output is JSON Lines, one object per file with its\n"
           "\"file\" first ({\"file\", \"error\"} for one that is not whole; a name that is\n"
           "not UTF-8 also gives \"file_hex\", its bytes), or CSV with a file column;\n"
           "--jobs N (default and at most: the number of cores) evaluates them side by\n"
           "side and keeps their order. The status is 1 if any file failed.\n"
           "A file of the exact format is computed on its own grids: N samples (default " +
           std::to_string(RangesOf({}, {}).samples) +
           ")\n"
           "from omega-min to omega-max rad/s, equally spaced in their logarithm, and from\n"
           "0 to t-max s, as the file sets them or else as its roots give them; the grids are\n"
           "in the output. --omega-min, --omega-max, --t-max and --samples (" +
           std::to_string(kMinGridSamples) + ".." + std::to_string(kMaxGridSamples) +
           ")\n"
           "take their place, and compute a classic file so too; --hz (or a file's units hz)\n"
           "gives the frequencies in Hz, as \"frequency_hz\" (with several files, --hz alone).\n"
           "Its metrics carry its gain, the peak over its own band, and with --hz give\n"
           "peak_frequency and bandwidth in Hz.\n";
}

}  // namespace

int CliEval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsHelp(args)) {
        out << Help();
        return kExitOk;
    }
    std::vector<std::string> files;
    std::string format;
    // Without --jobs there is one job per core, or one job where the number of cores is unknown
    // and reported as 0. EvalFiles lowers the number again to the cores and files there are.
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    TEvalSettings settings;
    // The options write into settings, format and jobs, so these must be declared first and stay
    // in place until the parse is over.
    std::vector<TOption> options = InputOptions(settings.showStep);
    options.push_back(ValueOption("--format", format, {"csv", "json"}));
    options.push_back(FlagOption("--metrics", [&settings] { settings.metrics = true; }));
    options.push_back(CountOption("--jobs", jobs));
    TRanges& ranges = settings.ranges;
    options.push_back(PositiveOption("--omega-min", ranges.omegaMin));
    options.push_back(PositiveOption("--omega-max", ranges.omegaMax));
    options.push_back(PositiveOption("--t-max", ranges.tMax));
    options.push_back(SamplesOption("--samples", ranges.samples));
    options.push_back(FlagOption("--hz", [&ranges] { ranges.hertz = true; }));
    // K = 0 would make K G / (1 + K G) zero everywhere, so it is refused; a negative K passes this
    // test.
    options.push_back(NumberOption("--loop-gain", settings.loopGain, "other than 0",
                                   [](double k) { return k != 0; }));
    // Any status other than 0 ends the command. On success the list of files may still be empty,
    // which is checked next.
    if (const int status = ParseArgsWithFiles("eval", args, options, &files, err))
        return status;
    if (files.empty()) {
        err << "zentrix-cli eval: expected a FILE (try --help)\n";
        return kExitUsage;
    }
    // An empty format means that --format was not given. The default depends on --metrics, which
    // may come later on the line, so it is chosen only now; a csv asked for outright together with
    // --metrics is refused below.
    if (format.empty())
        format = settings.metrics ? "json" : "csv";
    if (settings.metrics && format != "json") {
        err << "zentrix-cli eval: --metrics needs --format json (try --help)\n";
        return kExitUsage;
    }
    // This stops a wrong pair before any file is read, but only where both bounds are given. With
    // one of them, the other may come from the file, and EvaluateFile compares the two. Equal
    // bounds, such as 5 and 5, are refused as well.
    if (ranges.omegaMin && ranges.omegaMax && !(*ranges.omegaMin < *ranges.omegaMax)) {
        err << "zentrix-cli eval: --omega-min must be below --omega-max (try --help)\n";
        return kExitUsage;
    }
    settings.json = format == "json";
    // fileUnits is still false on this path, so all the files share the unit that --hz chooses.
    if (files.size() > 1)
        return EvalFiles(files, settings, jobs, out, err);
    // A single file has a header or object to itself, so its own units may apply even without
    // --hz.
    settings.fileUnits = true;
    const TEvaluation evaluation = EvaluateFile(files[0], settings);
    if (evaluation.error) {
        err << "zentrix-cli: " << *evaluation.error << "\n";
        return kExitBadFile;
    }
    out << evaluation.text;
    return kExitOk;
}
