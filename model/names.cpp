/*
 * Turns file names made of arbitrary bytes into one-line text and checks text for well-formed
 * UTF-8. Utf8Length judges the bytes at one position, and both IsUtf8 and ShownName walk a string
 * by the length it returns. On a zero the first stops with false, while the second escapes that
 * single byte and goes on.
 */
#include "model/names.h"

#include <algorithm>

namespace {

const char kHex[] = "0123456789abcdef";

void AppendHexEscape(std::string& text, unsigned char byte)
{
    text += "\\x";
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
}

}  // namespace

size_t Utf8Length(const std::string& text, size_t at)
{
    const auto byte = [&](size_t i) {
        // Reading past the end gives 0, which is below every continuation byte, so a sequence cut
        // short fails the range checks without a length test of its own.
        return at + i < text.size() ? (unsigned char)text[at + i] : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // The second byte's range rules out overlong forms, surrogates and code points beyond
    // U+10FFFF (RFC 3629).
    size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        // 0x80..0xc1 and 0xf5..0xff cannot start a sequence.
        return 0;
    }
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    }
    return length;
}

bool IsUtf8(const std::string& text)
{
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8Length(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string ShownName(const std::string& name)
{
    std::string shown;
    for (size_t at = 0; at < name.size();) {
        const unsigned char c = (unsigned char)name[at];
        // At least 1, so that the loop moves on past a byte that starts no valid sequence: 0xff
        // alone is shown as \xff.
        const size_t length = std::max<size_t>(1, Utf8Length(name, at));
        // U+0080..U+009F, the C1 controls, are as much control characters as those below 0x20.
        const bool control = c < 0x20 || c == 0x7f ||
                             (c == 0xc2 && length == 2 && (unsigned char)name[at + 1] < 0xa0);
        if (c == '\\') {
            shown += "\\\\";
        } else if (c == '\n' || c == '\t' || c == '\r') {
            shown += c == '\n' ? "\\n" : c == '\t' ? "\\t" : "\\r";
        } else if (control || Utf8Length(name, at) == 0) {
            for (size_t i = 0; i < length; ++i)
                AppendHexEscape(shown, (unsigned char)name[at + i]);
        } else {
            shown.append(name, at, length);
        }
        at += length;
    }
    return shown;
}
