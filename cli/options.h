#pragma once

#include "model/exact_file.h"
#include "model/system.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// Command-line pieces shared by the commands.

// Whether --help or -h stands before any "--".
bool IsHelp(const std::vector<std::string>& args);

// One option of a command. A flag takes no value; any other option takes the next argument,
// which must not be empty, and only once unless it is repeatable. take gets the value ("" for a
// flag) and answers why it refuses it, if it does.
struct TOption {
    std::string name;
    bool takesValue;
    std::function<std::optional<std::string>(const std::string& value)> take;
    bool repeatable = false;
};

// A flag that runs set.
TOption FlagOption(const std::string& name, std::function<void()> set);
// "--impulse" and "--step", which set ShowStep.
std::vector<TOption> InputOptions(int16_t& showStep);
// An option whose value is stored as given, or only when it is one of the choices.
TOption ValueOption(const std::string& name, std::string& value,
                    std::vector<std::string> choices = {});
// "--jobs N": a whole number from 1 up, refused rather than wrapped when it is too large.
TOption CountOption(const std::string& name, int& count);

// A picture's width and height in pixels, each kMinPictureSide..kMaxPictureSide.
inline constexpr int kMinPictureSide = 100, kMaxPictureSide = 4000;
struct TPictureSize {
    int width, height;
};
// "--size WxH", W and H whole numbers.
TOption SizeOption(const std::string& name, std::optional<TPictureSize>& size);

// One finite number that holds, else "expects a finite number RULE, not 'x'".
TOption NumberOption(const std::string& name, std::optional<double>& value, const char* rule,
                     bool (*holds)(double));
// A finite number above 0.
TOption PositiveOption(const std::string& name, std::optional<double>& value);
// A whole number of grid samples, kMinGridSamples..kMaxGridSamples.
TOption SamplesOption(const std::string& name, std::optional<int>& samples);

// The -o value that means standard output, and the FILE that means standard input, as in most
// tools.
inline constexpr char kStandardOutput[] = "-";
// The file a FILE argument names: standard input for "-".
std::string InputPath(const std::string& file);

// Walks args in order through the options and, when files is given, takes every other argument
// that is "-" or does not begin with '-' as a FILE, and every argument after "--". The first
// refusal goes to err as one line naming the option or the argument, and gives kExitUsage;
// otherwise kExitOk.
int ParseArgsWithFiles(const std::string& command, const std::vector<std::string>& args,
                       const std::vector<TOption>& options, std::vector<std::string>* files,
                       std::ostream& err);
// The same, taking at most one FILE when file is given.
int ParseArgs(const std::string& command, const std::vector<std::string>& args,
              const std::vector<TOption>& options, std::string* file, std::ostream& err);

// Writes bytes to the file output names, or to standard output without -o or with -o -. A write
// that fails is one line to err and gives kExitBadFile; otherwise kExitOk.
int WriteOutput(const std::string& command, const std::string& output, const std::string& bytes,
                std::ostream& out, std::ostream& err);

// Reads a whole system file of either format; on failure writes one line to err and gives
// nullopt.
std::optional<TReadSystem> ReadCompleteSystem(const std::string& path, std::ostream& err);

// The record that holds the system read: a classic file's own, or that of an exact system of
// gain 1 with every root on the s-plane's pixel grid; else nullopt.
std::optional<TSystem> ClassicRecord(const TReadSystem& read);
// "PATH: WHAT only a system of gain 1 with every root on the s-plane's pixel grid", for work that
// needs the classic record of a system ("the panes draw").
std::string NeedsClassicRecord(const std::string& path, const std::string& what);

// "X,Y" as two numbers, spaces around them allowed; NaN is not one.
bool ParsePair(const std::string& text, double& first, double& second);
