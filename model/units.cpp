/*
 * Converts and labels frequencies for display; one flag picks divisor, letter, unit and number of
 * decimals, so that these change together.
 */
#include "model/units.h"

#include "model/readouts.h"

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;

}  // namespace

double ShownFrequency(double omega, bool hertz)
{
    return hertz ? omega / kTwoPi : omega;
}

const char* FrequencyUnit(bool hertz)
{
    return hertz ? "Hz" : "rad/s";
}

std::string FrequencyReadout(double omega, bool hertz)
{
    return (hertz ? "f " : "ω ") + Fixed(ShownFrequency(omega, hertz), hertz ? 4 : 3) + " " +
           FrequencyUnit(hertz);
}
