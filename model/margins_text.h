#pragma once

#include "model/margins.h"

#include <string>
#include <vector>

// The margins as the plots write them: "GM 12.0 dB at 3.16 rad/s", "PM 45.0° at 1.00 rad/s",
// "GM ∞" where a margin is infinite, no line where it is undefined; the frequency with three
// significant digits, in Hz with hertz.
std::vector<std::string> MarginTexts(const TMargins& margins, bool hertz);
