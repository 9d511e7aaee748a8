#pragma once

#include <string>
#include <vector>

// What the command line asks of the program.
struct TCommandLine {
    enum Action { Run, Help, Version, Usage } action = Run;
    std::string file;   // the system file to open at start, or none
    std::string error;  // why the line was refused, for Usage
};

// The arguments after the program's name. --help and --version win wherever they stand; "--"
// ends the options, so that a file whose name starts with '-' can be opened.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

const char* UsageText();
