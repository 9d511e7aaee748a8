/*
 * Places ticks at round values on an axis and writes their numbers. LinearTicks takes its step
 * from RoundStep; LogTicks marks decades and falls back on LinearTicks for a short range. TickText
 * uses a step to choose the decimals.
 */
#include "model/axis_ticks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The round step nearest above raw: 1, 2 or 5 times a power of ten.
double RoundStep(double raw)
{
    // For raw 0.3 the decade is 0.1; 0.1 and 0.2 are too small, so the step is 0.5. The 1e-9 below
    // lets 0.2 plus a rounding error still give 0.2.
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * decade >= raw * (1 - 1e-9))
            return m * decade;
    }
    return 10 * decade;
}

}  // namespace

std::vector<TTick> LinearTicks(double lo, double hi, int count, double* step)
{
    std::vector<TTick> ticks;
    // Written as !(hi > lo) so that NaN is turned away too; step is then left untouched.
    if (!(hi > lo) || !std::isfinite(hi - lo) || count < 1)
        return ticks;
    const double size = RoundStep((hi - lo) / count);
    if (step)
        *step = size;
    const double first = std::ceil(lo / size - 1e-9);
    // For -1..1 and count 5 the step is 0.5 and k runs from -2 to 2. Multiplying each time keeps
    // rounding errors from adding up, and a -0 becomes 0.
    for (double k = first; k * size <= hi + size * 1e-9; ++k)
        ticks.push_back({k * size == 0 ? 0.0 : k * size, true});
    return ticks;
}

std::vector<TTick> LogTicks(double lo, double hi, int count, double* step)
{
    std::vector<TTick> ticks;
    if (step)
        *step = 0;
    if (!(lo > 0) || !(hi > lo) || !std::isfinite(hi) || count < 1)
        return ticks;
    const double decades = std::log10(hi / lo);
    if (decades < 1.2)
        return LinearTicks(lo, hi, count, step);
    // Six decades with count 4 give 2: 10^-2, 10^0 and 10^2 are labelled, and the odd decades are
    // bare lines.
    const int every = int(std::ceil(decades / count));
    const int first = int(std::floor(std::log10(lo)));
    const int last = int(std::ceil(std::log10(hi)));
    for (int e = first; e <= last; ++e) {
        const double decade = std::pow(10.0, e);
        const bool major = (e % every + every) % every == 0;
        if (decade >= lo * (1 - 1e-12) && decade <= hi * (1 + 1e-12) && (major || every > 1))
            ticks.push_back({decade, major});
        if (every > 1)
            continue;
        for (int m = 2; m <= 9; ++m) {
            const double v = m * decade;
            if (v >= lo && v <= hi)
                ticks.push_back({v, false});
        }
    }
    std::sort(ticks.begin(), ticks.end(),
              [](const TTick& a, const TTick& b) { return a.value < b.value; });
    return ticks;
}

// to_chars writes in the classic locale whatever the user's is.
std::string TickText(double value, double step)
{
    if (value == 0 || std::abs(value) < std::abs(step) * 1e-9)
        return "0";
    char text[64];
    const double magnitude = std::abs(value);
    if (magnitude >= 1e5 || magnitude < 1e-4)
        return {text,
                std::to_chars(text, text + sizeof text, value, std::chars_format::general, 3).ptr};
    // Steps of 0.5 and 0.01 give 1 and 2 decimals, 20 gives 0. step must not be 0 here, as its
    // logarithm is infinite.
    const int decimals = std::clamp(int(std::ceil(-std::log10(std::abs(step)) - 1e-9)), 0, 12);
    return {text,
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr};
}
