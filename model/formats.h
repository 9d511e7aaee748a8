#pragma once

#include "model/exact.h"
#include "model/system.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The forms in which the window's File > Export and zentrix-cli export write a system, in the
// order of the menu, whose command ids follow it.
enum class TExportFormat { Png, Png2x, Svg, Csv, Json, Python, Scipy, Matlab, Latex };

struct TExportFormatRow {
    TExportFormat format;
    const char* cliName;  // nullptr for a form the window alone writes
    const char* pattern;  // the save dialog's
    // The text of the system, its responses computed for showStep; nullptr for the pictures of
    // the panes, which are drawn above the model.
    std::string (*text)(const TSystem& sys, int16_t showStep);
    // The text of an exact system, with its ranges; nullptr where only a record can be written.
    std::string (*exactText)(const TExactSystem& sys, const TRanges& ranges, int16_t showStep);
};

// Every form, in the order zentrix-cli names them.
const std::vector<TExportFormatRow>& ExportFormats();
const TExportFormatRow& ExportFormatRow(TExportFormat format);
// The form zentrix-cli calls name, or nullptr.
const TExportFormatRow* ExportFormatNamed(std::string_view name);
// The names zentrix-cli knows, in its order.
std::vector<std::string> ExportFormatNames();
