/*
 * Picks the command named by the first argument, hands it the arguments after that name and
 * returns its status. Help or a version that was asked for goes to out with status 0, while a
 * missing or unknown command is reported on err with status 2.
 */
#include "cli/cli.h"

#include "cli/pictures.h"
#include "zentrix/version.h"

#include <ostream>

namespace {

// A new command needs its line here as well as its branch in CliMain, since nothing ties the two
// together.
const char kUsage[] =
    "usage: zentrix-cli COMMAND [ARGS]\n"
    "  make [--pole X,Y]... [--zero X,Y]... [--s-pole SIGMA,OMEGA]... [--s-zero SIGMA,OMEGA]...\n"
    "       [--num A,B,...] [--den C,D,...] [--gain K] [--exact] [--impulse|--step] [-o FILE]\n"
    "  eval FILE... [--impulse|--step] [--format csv|json] [--metrics] [--jobs N]\n"
    "       [--omega-min W] [--omega-max W] [--t-max T] [--samples N] [--hz] [--loop-gain K]\n"
    "  locus FILE [--k-max K] [--negative] [--format json|csv]\n"
    "  render FILE [--slot FILE]... [--db] [--impulse|--step]\n"
    "         [--pane splane|magnitude|time|phase|all] [--locus] [--size WxH] -o OUT.png\n"
    "  check FILE\n"
    "  export FILE --to python|scipy|matlab|latex|svg|png|csv|json [--impulse|--step] [-o OUT]\n"
    "  --help | --version\n"
    "'-o -' writes to standard output; '--' ends the options.\n"
    "Exit status: 0 success; 1 a file that cannot be read or written, or a system that cannot\n"
    "be made from the values given; 2 a command line that cannot be understood.\n"
    "'zentrix-cli COMMAND --help' describes a command.\n";

}  // namespace

int CliMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << kUsage;
        return kExitUsage;
    }
    const std::string& command = args[0];
    // args is known not to be empty here, so begin() + 1 is valid; a command given alone gets an
    // empty list.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "eval")
        return CliEval(rest, out, err);
    if (command == "make")
        return CliMake(rest, out, err);
    // RunPictureProgram needs the command's name as well, so it is passed args whole, while the
    // renderer in this process gets only rest. CliExport makes the same choice itself, as only
    // some of its forms are pictures.
    if (command == "render")
        return Pictures() ? Pictures()->render(rest, out, err) : RunPictureProgram(args, out, err);
    if (command == "check")
        return CliCheck(rest, out, err);
    if (command == "locus")
        return CliLocus(rest, out, err);
    if (command == "export")
        return CliExport(rest, out, err);
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return kExitOk;
    }
    if (command == "--version") {
        out << "zentrix-cli " ZENTRIX_VERSION "\n";
        return kExitOk;
    }
    err << "zentrix-cli: unknown command '" << command << "' (try --help)\n";
    return kExitUsage;
}
