#include "cli/options.h"

#include <charconv>
#include <fstream>
#include <ostream>

bool IsHelp(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

std::optional<int16_t> InputOption(const std::string& arg)
{
    if (arg == "--impulse")
        return int16_t(0);
    if (arg == "--step")
        return int16_t(1);
    return std::nullopt;
}

std::optional<TSystem> ReadCompleteSystem(const std::string& path, std::ostream& err)
{
    std::ifstream in(path);
    if (!in) {
        err << "zentrix-cli: cannot open " << path << "\n";
        return std::nullopt;
    }
    TSystem sys;
    const TReadReport report = ReadSystem(in, sys);
    if (report.outcome == TReadReport::Complete)
        return sys;
    err << "zentrix-cli: " << path << ": value " << report.failedValue + 1 << " ("
        << ValueName(report.failedValue) << ") "
        << (report.outcome == TReadReport::Refused ? "is out of range"
                                                   : "is missing or not a number")
        << "\n";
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
    return secondError == std::errc() && stop == end;
}

std::string ExactText(float value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string ExactText(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}
