#include "cli/options.h"

#include "cli/cli.h"
#include "model/names.h"
#include "model/files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

bool IsHelp(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

TOption FlagOption(const std::string& name, std::function<void()> set)
{
    return {name, false, [set](const std::string&) {
                set();
                return std::string();
            }};
}

std::vector<TOption> InputOptions(int16_t& showStep)
{
    return {FlagOption("--impulse", [&showStep] { showStep = 0; }),
            FlagOption("--step", [&showStep] { showStep = 1; })};
}

TOption ValueOption(const std::string& name, std::string& value, std::vector<std::string> choices)
{
    return {name, true, [name, &value, choices](const std::string& given) {
                if (!choices.empty() &&
                    std::find(choices.begin(), choices.end(), given) == choices.end())
                    return Unexpected(name);
                value = given;
                return std::string();
            }};
}

std::string Unexpected(const std::string& arg, const std::string& why)
{
    return "unexpected '" + ShownName(arg) + "'" + why + " (try --help)";
}

int ParseArgsWithFiles(const std::string& command, const std::vector<std::string>& args,
                       const std::vector<TOption>& options, std::vector<std::string>* files,
                       std::ostream& err)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const TOption& o) { return o.name == arg; });
        std::string refusal;
        if (option != options.end() && (!option->takesValue || i + 1 < args.size()))
            refusal = option->take(option->takesValue ? args[++i] : std::string());
        else if (files && arg.rfind("-", 0) != 0)
            files->push_back(arg);
        else
            refusal = Unexpected(arg);
        if (!refusal.empty()) {
            err << "zentrix-cli " << command << ": " << refusal << "\n";
            return kExitUsage;
        }
    }
    return kExitOk;
}

int ParseArgs(const std::string& command, const std::vector<std::string>& args,
              const std::vector<TOption>& options, std::string* file, std::ostream& err)
{
    std::vector<std::string> files;
    if (const int status = ParseArgsWithFiles(command, args, options, file ? &files : nullptr, err))
        return status;
    if (files.size() > 1) {
        err << "zentrix-cli " << command << ": " << Unexpected(files[1]) << "\n";
        return kExitUsage;
    }
    if (file && !files.empty())
        *file = files[0];
    return kExitOk;
}

std::optional<TSystem> ReadCompleteSystem(const std::string& path, std::ostream& err)
{
    TSystem sys;
    const std::string problem = ReadWholeSystem(path, sys);
    if (problem.empty())
        return sys;
    err << "zentrix-cli: " << problem << "\n";
    return std::nullopt;
}

bool ParsePair(const std::string& text, double& first, double& second)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [comma, firstError] = std::from_chars(begin, end, first);
    if (firstError != std::errc() || comma == end || *comma != ',')
        return false;
    const auto [stop, secondError] = std::from_chars(comma + 1, end, second);
    return secondError == std::errc() && stop == end && !std::isnan(first) && !std::isnan(second);
}
