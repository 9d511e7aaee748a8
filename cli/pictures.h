#pragma once

#include "model/formats.h"
#include "model/system.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The commands that draw pictures need Qt; the rest of zentrix-cli starts without it. A program
// that links the pictures (zentrix-render, the tests) installs them with SetPictures and runs
// them in its own process; without them the whole command line goes to zentrix-render, which
// stands beside the program.
struct TPictures {
    // The render command, given the arguments after its name.
    int (*render)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // The window's panes of the system as SVG or PNG bytes; "" when they cannot be made.
    std::string (*panes)(const TSystem& sys, int16_t showStep, TExportFormat format);
};

void SetPictures(const TPictures* pictures);
const TPictures* Pictures();
// The pictures of this process, on Qt (in zentrix_cli_pictures).
void UseInProcessPictures();

// Replaces the process with zentrix-render on the same command line; returns only when that
// fails, with the reason written to err and the status kExitBadFile.
int RunPictureProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
