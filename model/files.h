#pragma once

#include "model/system.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// Reading and writing the files of the File commands, the comparison slots and zentrix-cli.

struct TFileRead {
    bool readable;       // false: the file could not be opened or read, and nothing was stored
    std::string reason;  // then why, in the system's words ("Is a directory")
    TReadReport text;    // otherwise how its text read
};
// Reads a system file as the text reader does: a short or garbled file fills the fields up to
// its first failing value; a refused or unreadable file leaves sys as it was. Never throws and
// never waits: only a regular file is read, or a stream this process holds open (/dev/stdin);
// a FIFO, socket or device is refused before it is opened.
TFileRead ReadSystemFile(const std::string& path, TSystem& sys);

// Opens path as ReadSystemFile does and lets read take its text; false, with the reason, when
// the file cannot be opened or a read fails.
struct TFileOpen {
    bool readable;
    std::string reason;
};
TFileOpen ReadFileText(const std::string& path, const std::function<void(std::istream&)>& read);

// Reads a system file only if it holds a whole system with counts in range; else says
// "PATH: what is wrong" (the first value that failed, for a short or garbled file) and sys
// is left as it was.
std::optional<std::string> ReadWholeSystem(const std::string& path, TSystem& sys);
// What ReadWholeSystem says of the file at path that read as file: nullopt for a whole system.
std::optional<std::string> WholeSystemProblem(const std::string& path, const TFileRead& file);

struct TFileWrite {
    bool written;
    std::string reason;  // why not, in the system's words ("Permission denied")
    explicit operator bool() const { return written; }
};
// Writes bytes to path so that a failure never leaves a damaged file:
// - a regular file, or a new one, is written to a temporary file beside it, synced and renamed
//   over it; an existing file keeps its mode, owner and group;
// - a file the user may not write is refused; one with several hard links, or one the user
//   may write but not replace (the folder cannot take the temporary file or the rename, or
//   the owner or group cannot be given), is written in place, its space reserved first and
//   the overwritten part put back if a write fails;
// - symbolic links are followed and kept; a dangling one has its target created;
// - a FIFO, a device or an open file named through /proc (/dev/stdout) is written as a stream;
//   a FIFO that no program reads fails at once.
TFileWrite WriteFileSafely(const std::string& path, std::string_view bytes);

// The text form of sys, written as WriteFileSafely writes.
TFileWrite WriteSystemFile(const std::string& path, const TSystem& sys);
