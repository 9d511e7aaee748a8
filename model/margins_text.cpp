/*
 * Builds the text line by line: AddLine decides whether a margin gets a line and what it holds,
 * with one decimal for the margin and three significant digits for the converted frequency.
 */
#include "model/margins_text.h"

#include "model/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// to_chars writes as printf does in the classic locale, whatever the user's locale says.
std::string Fixed(double v, int decimals)
{
    // Room for the longest case here: the largest double has 309 digits before the point, the
    // smallest needs some 326 decimals.
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    return std::string(text, end.ptr);
}

std::string ThreeDigits(double v)
{
    // Zero has no logarithm, so it counts as magnitude 0 and gives 0.00.
    const int magnitude = v > 0 ? int(std::floor(std::log10(v))) : 0;
    // 0.0316 has magnitude -2 and gets 4 decimals; from 100 up none are left.
    int decimals = std::max(0, 2 - magnitude);
    // Rounding can reach the next power of ten: 9.996 is 10.0, then 10.00 would show four.
    const double scale = std::pow(10.0, decimals);
    if (decimals > 0 && std::round(v * scale) / scale >= std::pow(10.0, magnitude + 1))
        --decimals;
    return Fixed(v, decimals);
}

void AddLine(std::vector<std::string>& lines, const char* name, const std::optional<double>& margin,
             const std::optional<double>& omega, const char* unit, bool hertz)
{
    if (!margin)
        return;
    // Caught before Fixed, which would write "inf".
    if (std::isinf(*margin)) {
        lines.push_back(std::string(name) + " ∞");
        return;
    }
    std::string line = std::string(name) + " " + Fixed(*margin, 1) + unit;
    if (omega)
        line += " at " + ThreeDigits(ShownFrequency(*omega, hertz)) + " " + FrequencyUnit(hertz);
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> MarginTexts(const TMargins& margins, bool hertz)
{
    std::vector<std::string> lines;
    AddLine(lines, "GM", margins.gainMarginDb, margins.phaseCrossover, " dB", hertz);
    AddLine(lines, "PM", margins.phaseMarginDeg, margins.gainCrossover, "°", hertz);
    return lines;
}
