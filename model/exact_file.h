#pragma once

#include "model/exact.h"
#include "model/files.h"
#include "model/system.h"

#include <optional>
#include <string>
#include <string_view>

// The exact format: a text that holds any exact system, its ranges and units, exactly.

// Which format a file holds.
enum class TFileFormat { Classic, Exact };

// A system read from a file of either format.
struct TReadSystem {
    TFileFormat format = TFileFormat::Classic;
    TSystem record;      // a classic file's record as read; for an exact file a new record
    TExactSystem exact;  // the system: ExactOf(record) for a classic file
    TRanges ranges;      // what an exact file sets; none for a classic one
};

// The exact format's text: the first line names the format and its version, then the gain, the
// roots (each double the shortest text that reads back as it), the ranges and units set.
std::string ExactSystemText(const TExactSystem& sys, const TRanges& ranges);

// The first word of an exact file, and the one version there is.
inline constexpr char kExactFormatWord[] = "zentrix-exact";
inline constexpr int kExactFormatVersion = 1;
// What a reader takes: more is no exact system, only a way to fill memory.
inline constexpr int kMaxExactFileBytes = 16384;
inline constexpr int kMaxExactLineLength = 256;
// The samples a file may set, of the frequency grid and of the time grid.
inline constexpr int kMinGridSamples = 2;
inline constexpr int kMaxGridSamples = 100000;

// Whether text begins as an exact file does: its first word is kExactFormatWord.
bool BeginsExactFormat(std::string_view text);
// Reads the exact format's text; else says "line N: what is wrong" and leaves sys and ranges
// as they were.
std::optional<std::string> ParseExactSystemText(std::string_view text, TExactSystem& sys,
                                                TRanges& ranges);

// Reads a file of either format only if it holds a whole system; else says "PATH: what is wrong"
// as ReadWholeSystem does, and read is left as it was.
std::optional<std::string> ReadAnySystem(const std::string& path, TReadSystem& read);

// Writes the classic format when record holds sys exactly and no range is set (ClassicRootsOf),
// else the exact format, as WriteFileSafely writes.
TFileWrite WriteAnySystemFile(const std::string& path, const TSystem& record,
                              const TExactSystem& sys, const TRanges& ranges);
