#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// zentrix-cli eval over many files in one process.

struct TEvalSettings {
    int16_t showStep = 1;
    bool json = false;
    bool metrics = false;
};

// Evaluates the files on jobs threads and writes their results in the order given: JSON Lines
// (one object per file, its path first; a file that is not whole gives {"file", "error"}), or
// CSV with a file column. Each file that is not whole also gives its line on err. kExitBadFile
// when any file failed, else kExitOk.
int EvalFiles(const std::vector<std::string>& files, const TEvalSettings& settings, int jobs,
              std::ostream& out, std::ostream& err);
