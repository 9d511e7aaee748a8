#pragma once

#include <vector>

#include "model/system.h"
#include "support/records.h"

// Roots at the ends of the 16-bit pixel range: the polynomials, the exponential and its
// squarings overflow on the way.
inline std::vector<TSystem> RootsFarOutsideThePane()
{
    const int16_t lo = INT16_MIN;
    const int16_t hi = INT16_MAX;
    const std::vector<TPoint> corners = {{hi, hi}, {hi, lo}, {hi, hi}, {hi, lo},
                                         {hi, hi}, {hi, lo}, {hi, hi}, {hi, lo}};
    const std::vector<TPoint> right(kMaxRoots, TPoint{hi, 144});
    const std::vector<TPoint> left(kMaxRoots, TPoint{lo, 144});
    return {WithRoots(corners), WithRoots(right, left), WithRoots({{lo, 144}}, corners),
            WithRoots({{2000, 144}, {2000, 144}})};
}
