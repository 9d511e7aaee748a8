#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// zentrix-cli: the model and the panes' pictures for scripts. args[0] is the command.
// Returns the exit status: 0 success; 1 a file that cannot be read or written, or a system that
// cannot be made from understood values; 2 a command line that cannot be understood.
int CliMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

enum TExitStatus { kExitOk = 0, kExitBadFile = 1, kExitUsage = 2 };

// The commands, each given the arguments after its name.
int CliEval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CliMake(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CliRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CliCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CliLocus(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int CliExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
