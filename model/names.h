#pragma once

#include <cstddef>
#include <string>

// File names are bytes: any but '/' and NUL, in no particular encoding.

// A name as messages show it: a control character, a byte that is not part of UTF-8 and a
// backslash are escaped (\n, \t, \r, \xNN, \\), so that a message stays one line, a terminal
// is sent no escape sequence, and the name can be read back exactly.
std::string ShownName(const std::string& name);

// The length of the UTF-8 sequence of one character at text[at], or 0 when the bytes there
// are not one (an overlong form, a surrogate, beyond U+10FFFF, cut short).
size_t Utf8Length(const std::string& text, size_t at);

bool IsUtf8(const std::string& text);
