#pragma once

#include "model/system.h"

#include <string>

// Reading and writing system files for the File commands and the comparison slots.

enum class TFileRead {
    Read,        // read completely, or partially from a short or garbled file
    CannotOpen,  // the file could not be opened
    Refused,     // counts out of range: the record is unchanged
};
TFileRead ReadSystemFile(const std::string& path, TSystem& sys);

// Writes to a temporary file beside the target and renames it over the target only once
// everything was written, so a failure leaves the old file as it was. False on any failure.
bool WriteSystemFile(const std::string& path, const TSystem& sys);
