#pragma once

#include <QString>
#include <optional>

// What the user types into the windows' fields.

// A number as typed, in the "C" locale whatever the user's, spaces around it allowed; none for
// what is no number (NaN included).
std::optional<double> TypedNumber(const QString& text);

// What was typed, quoted as every message quotes it: never the whole of a long text.
QString QuotedTyped(const QString& typed, const char* mark = "'");
