#pragma once

#include <cmath>
#include <cstdint>

// Pixel coordinates are 16-bit. A mapped value is truncated toward zero and clamped to that
// range, so a point far outside the pane keeps its segment's direction instead of wrapping.
// NaN, which the logarithm of zero or less gives, goes to the low end.
inline int16_t ToPixel(double value)
{
    if (value >= INT16_MAX) {
        return INT16_MAX;
    }
    if (value > INT16_MIN) {
        return static_cast<int16_t>(std::trunc(value));
    }
    return INT16_MIN;
}
