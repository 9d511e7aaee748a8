/*
 * Reads the arguments in one pass into a TCommandLine that starts as a Run without a file. Help
 * and version return at once, while an error is held until the loop ends.
 */
#include "app/arguments.h"

TCommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    TCommandLine line;
    bool optionsEnded = false;
    int files = 0;
    for (const std::string& arg : args) {
        // A lone "-" is too short to be an option and counts as a file.
        const bool option = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (option && (arg == "--help" || arg == "-h"))
            return {TCommandLine::Help, "", ""};
        if (option && arg == "--version")
            return {TCommandLine::Version, "", ""};
        if (option && arg == "--") {
            optionsEnded = true;
        } else if (option) {
            // The first error stays: once the action is Usage, later unknown options and files
            // change nothing, but the loop goes on in case --help follows.
            if (line.action == TCommandLine::Run)
                line = {TCommandLine::Usage, "", "unknown option '" + arg + "'"};
        } else if (++files == 1) {
            if (line.action == TCommandLine::Run)
                line.file = arg;
        } else if (line.action == TCommandLine::Run) {
            line = {TCommandLine::Usage, "", "only one file can be opened"};
        }
    }
    return line;
}

const char* UsageText()
{
    return "usage: zentrix [FILE]\n"
           "Explore a continuous-time linear system by its poles and zeros.\n"
           "\n"
           "  FILE       a system file (.ztx) to open at start\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n";
}
