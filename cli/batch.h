#pragma once

#include "model/exact.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// zentrix-cli eval over many files in one process.

struct TEvalSettings {
    int16_t showStep = 1;
    bool json = false;
    bool metrics = false;
    // The ranges and units asked for: when any is set, every file is evaluated as an exact system,
    // with them in place of those the file sets.
    TRanges ranges;
    bool fileUnits = false;  // whether a file's own units apply besides ranges.hertz
    // K: the closed loop K·G/(1 + K·G) is evaluated in place of G; the margins are K·G's.
    std::optional<double> loopGain;
};

// One file as eval prints it: the CSV with its header or the JSON object; a classic file with no
// ranges or loop asked for as ever, any other on the grids of its ranges. Else "PATH: what is
// wrong".
struct TEvaluation {
    std::string text;
    std::optional<std::string> error;
};
TEvaluation EvaluateFile(const std::string& path, const TEvalSettings& settings);

// Evaluates the files on jobs threads and writes their results in the order given: JSON Lines
// (one object per file, its path first; a file that is not whole gives {"file", "error"}), or
// CSV with a file column. Each file that is not whole also gives its line on err. kExitBadFile
// when any file failed, else kExitOk.
int EvalFiles(const std::vector<std::string>& files, const TEvalSettings& settings, int jobs,
              std::ostream& out, std::ostream& err);
