#pragma once

#include "model/system.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// Command-line pieces shared by the commands.

bool IsHelp(const std::vector<std::string>& args);

// One option of a command. A flag takes no value; any other option takes the next argument.
// take gets the value ("" for a flag) and answers "" when it accepts it, else the line that
// refuses it.
struct TOption {
    std::string name;
    bool takesValue;
    std::function<std::string(const std::string& value)> take;
};

// A flag that runs set.
TOption FlagOption(const std::string& name, std::function<void()> set);
// "--impulse" and "--step", which set ShowStep.
std::vector<TOption> InputOptions(int16_t& showStep);
// An option whose value is stored as given, or only when it is one of the choices.
TOption ValueOption(const std::string& name, std::string& value,
                    std::vector<std::string> choices = {});

// The refusal of an argument the command cannot use; why, if any, follows the argument.
std::string Unexpected(const std::string& arg, const std::string& why = "");

// Walks args in order through the options and, when file is given, takes one argument that does
// not begin with '-' as the FILE. The first refusal goes to err as "zentrix-cli COMMAND: ..."
// and gives kExitUsage; otherwise kExitOk.
int ParseArgs(const std::string& command, const std::vector<std::string>& args,
              const std::vector<TOption>& options, std::string* file, std::ostream& err);
// The same, taking every argument that does not begin with '-' as a FILE.
int ParseArgsWithFiles(const std::string& command, const std::vector<std::string>& args,
                       const std::vector<TOption>& options, std::vector<std::string>* files,
                       std::ostream& err);

// Reads a whole system file; on failure writes one line to err and gives nullopt.
std::optional<TSystem> ReadCompleteSystem(const std::string& path, std::ostream& err);

// "X,Y" as two numbers; NaN is not one.
bool ParsePair(const std::string& text, double& first, double& second);
