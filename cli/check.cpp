#include "cli/cli.h"
#include "cli/options.h"
#include "model/export.h"
#include "model/geometry.h"
#include "model/names.h"

#include <optional>
#include <ostream>

namespace {

// The first root outside the s-plane, as "PolePos[0] at (32767, 144)", if there is one. The file
// holds it and eval computes with it, but no click or typed root can put one there and the panes
// cannot show it.
std::optional<std::string> RootOutsideThePlane(const TSystem& sys)
{
    for (const bool pole : {true, false}) {
        const TRootPixels roots = RootPixels(sys, pole);
        for (int i = 0; i < roots.count; ++i) {
            const TPoint root = roots.at[i];
            if (!sys.AreaOK(root.x, root.y))
                return std::string(pole ? "PolePos[" : "ZeroPos[") + std::to_string(i) + "] at (" +
                       std::to_string(root.x) + ", " + std::to_string(root.y) + ")";
        }
    }
    return std::nullopt;
}

}  // namespace

int CliCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (IsHelp(args)) {
        out << "usage: zentrix-cli check FILE\n"
               "Tells whether FILE holds a whole system with counts in range and every root\n"
               "on the s-plane; otherwise names the first value or root that failed and exits\n"
               "with status 1. A file of the exact format is named so, with its gain; its\n"
               "roots may lie anywhere.\n";
        return kExitOk;
    }
    std::string file;
    if (const int status = ParseArgs("check", args, {}, &file, err))
        return status;
    if (file.empty()) {
        err << "zentrix-cli check: expected one FILE (try --help)\n";
        return kExitUsage;
    }
    const std::optional<TReadSystem> read = ReadCompleteSystem(file, err);
    if (!read)
        return kExitBadFile;
    if (read->format == TFileFormat::Exact) {
        // Any value is an exact system's root: nothing lies outside.
        out << ShownName(file) << ": complete, exact format, gain " << ExactText(read->exact.gain)
            << ", " << read->exact.poles.size() << " poles, " << read->exact.zeros.size()
            << " zeros\n";
        return kExitOk;
    }
    const TSystem* sys = &read->record;
    if (const std::optional<std::string> root = RootOutsideThePlane(*sys)) {
        err << "zentrix-cli: " << ShownName(file) << ": " << *root
            << " lies outside the s-plane (pixels 0.." << kPlaneSize << " on both axes)\n";
        return kExitBadFile;
    }
    out << ShownName(file) << ": complete, " << sys->NumPoles << " poles, " << sys->NumZeros
        << " zeros\n";
    return kExitOk;
}
