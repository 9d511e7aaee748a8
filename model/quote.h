#pragma once

#include <string>
#include <string_view>

// How many characters of what the user typed a message quotes.
inline constexpr int kQuotedCharacters = 16;

// What the user typed (UTF-8), as hints and messages quote it: whole when it is short, else
// its first kQuotedCharacters characters and how many there were, so that a message never
// grows with the text: "'1111111111111111…' (10,000 characters)". An empty mark leaves the
// quotation marks out, for a value that reads as itself ("σ 2.5: outside the s-plane").
std::string QuoteTyped(std::string_view typed, std::string_view mark = "'");
