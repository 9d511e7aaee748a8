#pragma once

// Internal to the model: no float32 value it stores is infinite or NaN.

#include <cfloat>
#include <cmath>

// NaN becomes 0 and anything beyond the float32 range the nearest end of it. Written as
// selections without branches, so that a loop over an array of them vectorises.
inline float FiniteFloat(double v)
{
    const double clamped = v > FLT_MAX ? FLT_MAX : v < -FLT_MAX ? -FLT_MAX : v;
    return std::isnan(v) ? 0.0f : static_cast<float>(clamped);
}
