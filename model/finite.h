#pragma once

// Internal to the model: no float32 value it stores is infinite or NaN.

#include <cfloat>
#include <cmath>

// NaN becomes 0 and anything beyond the float32 range the nearest end of it.
inline float FiniteFloat(double v)
{
    if (std::isnan(v))
        return 0.0f;
    if (v > FLT_MAX)
        return FLT_MAX;
    if (v < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(v);
}
