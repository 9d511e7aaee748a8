/*
 * Counts characters, not bytes, so that a long quotation is never cut inside a multi-byte UTF-8
 * character.
 */
#include "model/quote.h"

namespace {

bool StartsCharacter(char byte)
{
    // A continuation byte has the bits 10xxxxxx.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// 10000 as "10,000".
std::string WithThousands(size_t count)
{
    std::string digits = std::to_string(count);
    // Working from the right keeps the positions still to come valid; at > 0 keeps "100000" from
    // becoming ",100,000".
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return digits;
}

}  // namespace

std::string QuoteTyped(std::string_view typed, std::string_view mark)
{
    size_t characters = 0;
    size_t prefixBytes = typed.size();
    for (size_t i = 0; i < typed.size(); ++i) {
        if (!StartsCharacter(typed[i]))
            continue;
        // The start of character 17 ends the prefix; shorter text keeps its full size.
        if (characters == kQuotedCharacters)
            prefixBytes = i;
        ++characters;
    }
    std::string quoted(mark);
    quoted += typed.substr(0, prefixBytes);
    if (characters <= kQuotedCharacters)
        return quoted += mark;
    return quoted + "\u2026" + std::string(mark) + " (" + WithThousands(characters) +
           " characters)";
}
