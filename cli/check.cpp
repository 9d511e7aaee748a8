#include "cli/cli.h"
#include "cli/options.h"

#include <ostream>

int CliCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsHelp(args)) {
        out << "usage: zentrix-cli check FILE\n"
               "Tells whether FILE holds a whole system with counts in range; otherwise names\n"
               "the first value that failed and exits with status 1.\n";
        return kExitOk;
    }
    std::string file;
    if (const int status = ParseArgs("check", args, {}, &file, err))
        return status;
    if (file.empty()) {
        err << "zentrix-cli check: expected one FILE (try --help)\n";
        return kExitUsage;
    }
    const std::optional<TSystem> sys = ReadCompleteSystem(file, err);
    if (!sys)
        return kExitBadFile;
    out << file << ": complete, " << sys->NumPoles << " poles, " << sys->NumZeros << " zeros\n";
    return kExitOk;
}
