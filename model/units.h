#pragma once

#include <string>

// The unit frequencies are shown in: the model computes in rad/s, and with hertz every
// frequency shown or written is in Hz instead.
double ShownFrequency(double omega, bool hertz);
// "rad/s" or "Hz".
const char* FrequencyUnit(bool hertz);
// The frequency at a pointer: "ω 3.000 rad/s", or "f 0.4775 Hz" with a decimal more, as a
// hertz is 6.28 rad/s.
std::string FrequencyReadout(double omega, bool hertz);
