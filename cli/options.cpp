/*
 * Turns command-line arguments into typed values, and reads and writes the systems that commands
 * work on. Each option maker returns a TOption whose take function checks one value and stores it
 * through a reference to the caller's variable, so that variable must outlive the option.
 * ParseArgsWithFiles walks the arguments and calls take through Take, which applies the rules
 * common to all options; ParseArgs narrows the result to one file. A refusal is passed up as text,
 * and the parser adds the option's name and the exit status.
 */
#include "cli/options.h"

#include "cli/cli.h"
#include "model/files.h"
#include "model/names.h"
#include "model/polynomial.h"
#include "model/quote.h"
#include "model/roots.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <set>

bool IsHelp(const std::vector<std::string>& args)
{
    // Option values are not told apart here, so "-o --help" asks for help too.
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

// The wrapper ignores the value it gets and cannot refuse.
TOption FlagOption(const std::string& name, std::function<void()> set)
{
    return {name, false, [set](const std::string&) -> std::optional<std::string> {
                set();
                return std::nullopt;
            }};
}

std::vector<TOption> InputOptions(int16_t& showStep)
{
    // Both flags write the same variable and may be repeated, so the last one counts: "--step
    // --impulse" leaves 0.
    return {FlagOption("--impulse", [&showStep] { showStep = 0; }),
            FlagOption("--step", [&showStep] { showStep = 1; })};
}

TOption ValueOption(const std::string& name, std::string& value, std::vector<std::string> choices)
{
    return {name, true, [&value, choices](const std::string& given) -> std::optional<std::string> {
                // An empty list of choices accepts every value. The list is copied into the
                // option, while value is held by reference.
                if (!choices.empty() &&
                    std::find(choices.begin(), choices.end(), given) == choices.end()) {
                    std::string list;
                    for (const std::string& choice : choices)
                        list += (list.empty() ? "" : ", ") + choice;
                    return QuoteTyped(ShownName(given)) + " is not one of " + list;
                }
                value = given;
                return std::nullopt;
            }};
}

namespace {

// A whole number from lo to hi, as given, into value; else why not.
std::optional<std::string> ReadWhole(const std::string& given, int lo, int hi, int& value)
{
    int parsed = 0;
    const char* end = given.data() + given.size();
    const auto [stop, error] = std::from_chars(given.data(), end, parsed);
    // The stop test refuses trailing text, as in "12x", and error covers an empty text and a
    // number too large for int. std::from_chars takes no leading space or plus sign, so " 5" and
    // "+5" are refused as well. On refusal value stays unchanged.
    if (error != std::errc() || stop != end || parsed < lo || parsed > hi)
        return QuoteTyped(ShownName(given)) + " is not a whole number from " + std::to_string(lo) +
               " to " + std::to_string(hi);
    value = parsed;
    return std::nullopt;
}

}  // namespace

TOption SizeOption(const std::string& name, std::optional<TPictureSize>& size)
{
    return {name, true, [&size](const std::string& given) -> std::optional<std::string> {
                // Splits at the first x: "640x480" gives 640 and 480, while "640x480x2" leaves
                // "480x2", which ReadWhole refuses. Its own message is dropped for one that
                // describes the whole form.
                const size_t cross = given.find('x');
                int width = 0, height = 0;
                if (cross == std::string::npos ||
                    ReadWhole(given.substr(0, cross), kMinPictureSide, kMaxPictureSide, width) ||
                    ReadWhole(given.substr(cross + 1), kMinPictureSide, kMaxPictureSide, height))
                    return QuoteTyped(ShownName(given)) + " is not WxH, each a whole number from " +
                           std::to_string(kMinPictureSide) + " to " +
                           std::to_string(kMaxPictureSide);
                size = TPictureSize{width, height};
                return std::nullopt;
            }};
}

TOption CountOption(const std::string& name, int& count)
{
    return {name, true, [&count](const std::string& given) {
                return ReadWhole(given, 1, std::numeric_limits<int>::max(), count);
            }};
}

// The rule's text and the test are kept as plain pointers, so rule must outlive the option and
// holds can be a lambda without captures.
TOption NumberOption(const std::string& name, std::optional<double>& value, const char* rule,
                     bool (*holds)(double))
{
    return {name, true,
            [&value, rule, holds](const std::string& given) -> std::optional<std::string> {
                TPolynomial number;
                // The order matters: number[0] may be read once the parse has succeeded and the
                // size is known to be 1. "1,2" parses as two coefficients and is refused here.
                if (ParseCoefficients(given, number) || number.size() != 1 ||
                    !std::isfinite(number[0]) || !holds(number[0]))
                    return std::string("expects a finite number ") + rule + ", not " +
                           QuoteTyped(ShownName(given));
                value = number[0];
                return std::nullopt;
            }};
}

TOption PositiveOption(const std::string& name, std::optional<double>& value)
{
    return NumberOption(name, value, "above 0", [](double v) { return v > 0; });
}

TOption SamplesOption(const std::string& name, std::optional<int>& samples)
{
    return {name, true, [&samples](const std::string& given) -> std::optional<std::string> {
                // ReadWhole needs a plain int to write to, and samples stays empty when the value
                // is refused.
                int parsed = 0;
                if (std::optional<std::string> refusal =
                        ReadWhole(given, kMinGridSamples, kMaxGridSamples, parsed))
                    return refusal;
                samples = parsed;
                return std::nullopt;
            }};
}

namespace {

std::string Unexpected(const std::string& arg)
{
    return "unexpected '" + ShownName(arg) + "' (try --help)";
}

// Why the option refuses its value, if it does.
std::optional<std::string> Take(const TOption& option, const std::string* value,
                                std::set<std::string>& given)
{
    // Flags leave before the check for repeats, so giving one twice is allowed.
    if (!option.takesValue)
        return option.take("");
    // A null value means that the option was the last argument.
    if (!value)
        return "expects a value (try --help)";
    if (value->empty())
        return "the value is empty";
    // Inserting the name both tests and records it: second is false when the name was there
    // already.
    if (!option.repeatable && !given.insert(option.name).second)
        return "given more than once";
    return option.take(*value);
}

}  // namespace

int ParseArgsWithFiles(const std::string& command, const std::vector<std::string>& args,
                       const std::vector<TOption>& options, std::vector<std::string>* files,
                       std::ostream& err)
{
    std::set<std::string> given;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The search with rfind at position 0 tests the beginning alone. An empty argument does
        // not begin with '-', so it counts as an operand.
        const bool operand = optionsEnded || arg == "-" || arg.rfind("-", 0) != 0;
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const TOption& o) { return o.name == arg; });
        // Just the first "--" ends the options; a second one is an operand.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!operand && option != options.end()) {
            const bool hasValue = option->takesValue && i + 1 < args.size();
            // The next argument is taken as the value whatever it looks like, which lets "--s-pole
            // -1,2" work. The increment keeps the loop from reading that value again as an option.
            if (const std::optional<std::string> refusal =
                    Take(*option, hasValue ? &args[++i] : nullptr, given)) {
                err << "zentrix-cli: " << arg << ": " << *refusal << "\n";
                return kExitUsage;
            }
        } else if (operand && files) {
            files->push_back(arg);
        } else {
            // Reached by an unknown option, and by an operand when the command takes no files.
            err << "zentrix-cli " << command << ": " << Unexpected(arg) << "\n";
            return kExitUsage;
        }
    }
    return kExitOk;
}

int ParseArgs(const std::string& command, const std::vector<std::string>& args,
              const std::vector<TOption>& options, std::string* file, std::ostream& err)
{
    std::vector<std::string> files;
    // With no file wanted, the null list makes the walk refuse the first operand itself.
    if (const int status = ParseArgsWithFiles(command, args, options, file ? &files : nullptr, err))
        return status;
    // The whole line has been walked by now, so a refused option is reported ahead of a second
    // file, even one that stands before it.
    if (files.size() > 1) {
        err << "zentrix-cli " << command << ": " << Unexpected(files[1]) << "\n";
        return kExitUsage;
    }
    // Without a FILE the caller's string keeps what it held.
    if (file && !files.empty())
        *file = files[0];
    return kExitOk;
}

std::string InputPath(const std::string& file)
{
    // The same "-" that means standard output for -o means standard input here.
    return file == kStandardOutput ? "/dev/stdin" : file;
}

int WriteOutput(const std::string& command, const std::string& output, const std::string& bytes,
                std::ostream& out, std::ostream& err)
{
    // An empty output means that -o was not given, since Take refuses an empty value.
    if (output.empty() || output == kStandardOutput) {
        out << bytes;
    } else if (const TFileWrite write = WriteFileSafely(output, bytes); !write) {
        err << "zentrix-cli " << command << ": cannot write " << ShownName(output) << ": "
            << write.reason << "\n";
        return kExitBadFile;
    }
    return kExitOk;
}

std::optional<TReadSystem> ReadCompleteSystem(const std::string& path, std::ostream& err)
{
    TReadSystem read;
    const std::optional<std::string> problem = ReadAnySystem(InputPath(path), read);
    if (!problem)
        return read;
    err << "zentrix-cli: " << *problem << "\n";
    return std::nullopt;
}

std::optional<TSystem> ClassicRecord(const TReadSystem& read)
{
    if (read.format == TFileFormat::Classic)
        return read.record;
    // An exact system may have no classic form; the empty result is passed on for the caller to
    // report, for example with NeedsClassicRecord.
    const std::optional<TRoots> roots = ClassicRootsOf(read.exact);
    if (!roots)
        return std::nullopt;
    TSystem record;
    SetRoots(record, *roots);
    return record;
}

std::string NeedsClassicRecord(const std::string& path, const std::string& what)
{
    return ShownName(InputPath(path)) + ": " + what +
           " only a system of gain 1 with every root on the s-plane's pixel grid";
}

bool ParsePair(const std::string& text, double& first, double& second)
{
    TPolynomial numbers;
    // The size is tested before the two numbers are read. Infinity is not tested for here, so
    // callers must check for it where it matters. On failure first and second stay unchanged.
    if (ParseCoefficients(text, numbers) || numbers.size() != 2 || std::isnan(numbers[0]) ||
        std::isnan(numbers[1]))
        return false;
    first = numbers[0];
    second = numbers[1];
    return true;
}
