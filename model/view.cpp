/*
 * Maps chart values to the screen and back, and derives new views by zooming, panning and fitting.
 * Nothing here keeps state: a span, view or map goes in and a new value comes out. The plane
 * functions rest on TPlaneMap's two conversions, which undo each other; placing a root adds
 * decimal rounding and a snap to the real axis.
 */
#include "model/view.h"

#include "model/system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Part of the shorter side left free around the roots a fit shows.
constexpr double kFitMargin = 0.15;

}  // namespace

TSpan ZoomedAbout(TSpan span, double value, double factor)
{
    return {value + (span.lo - value) * factor, value + (span.hi - value) * factor};
}

TSpan Shifted(TSpan span, double delta)
{
    return {span.lo + delta, span.hi + delta};
}

double ToScreen(TSpan span, double value, double from, double to)
{
    // Needs hi to differ from lo. An upward axis needs no case of its own: value 3 of span 0..10
    // drawn from 100 to 0 lands at 70.
    return from + (value - span.lo) / (span.hi - span.lo) * (to - from);
}

double FromScreen(TSpan span, double coordinate, double from, double to)
{
    return span.lo + (coordinate - from) / (to - from) * (span.hi - span.lo);
}

bool operator==(const TPlaneView& a, const TPlaneView& b)
{
    return a.centre == b.centre && a.perPixel == b.perPixel;
}

TScreenPoint TPlaneMap::ToScreen(TComplex s) const
{
    return {left + width / 2 + (s.real() - view.centre.real()) / view.perPixel,
            top + height / 2 - (s.imag() - view.centre.imag()) / view.perPixel};
}

TComplex TPlaneMap::ToValue(TScreenPoint p) const
{
    return {view.centre.real() + (p.x - left - width / 2) * view.perPixel,
            view.centre.imag() - (p.y - top - height / 2) * view.perPixel};
}

TPlaneView ViewOfReach(double reach, double width, double height)
{
    // The floor of 1 keeps an area without size from dividing by zero.
    return {TComplex(0, 0), 2 * reach / std::max(1.0, std::min(width, height))};
}

TPlaneView ZoomedAbout(const TPlaneMap& map, TScreenPoint at, double factor)
{
    const TComplex fixed = map.ToValue(at);
    // The centre's distance from the fixed value shrinks by the same factor as the pixel's value,
    // which keeps that value under the pointer.
    return {fixed + (map.view.centre - fixed) * factor, map.view.perPixel * factor};
}

TPlaneView Panned(const TPlaneMap& map, TScreenPoint from, TScreenPoint to)
{
    return {map.view.centre + map.ToValue(from) - map.ToValue(to), map.view.perPixel};
}

TPlaneView FitToRoots(const std::vector<TComplex>& roots, double width, double height, double reach)
{
    // Starting from 0 and not from the first root keeps the origin in the box.
    double left = 0, right = 0, bottom = 0, top = 0;
    for (const TComplex& s : roots) {
        left = std::min(left, s.real());
        right = std::max(right, s.real());
        bottom = std::min(bottom, s.imag());
        top = std::max(top, s.imag());
    }
    if (right - left == 0 && top - bottom == 0)
        return ViewOfReach(reach, width, height);
    const double w = std::max(1.0, width) * (1 - 2 * kFitMargin);
    const double h = std::max(1.0, height) * (1 - 2 * kFitMargin);
    // The larger scale lets both extents fit; of 400 pixels, 280 are left for the roots.
    const double perPixel = std::max((right - left) / w, (top - bottom) / h);
    return {TComplex((left + right) / 2, (bottom + top) / 2), perPixel};
}

// A step of 10^k no more than twice the tolerance always holds a multiple within it; the
// coarser steps are tried first, and a step below one is rounded through its decimal text so
// that the result is the double that text reads as.
double ShortestDecimalWithin(double value, double tolerance)
{
    if (!std::isfinite(value) || !(tolerance > 0))
        return value;
    constexpr int kFinestPlaces = 40;
    // For -0.7341 within 0.004, k starts at -2: -0.73 is 0.0041 off and fails, then -0.734 passes.
    for (int k = int(std::floor(std::log10(2 * tolerance))) + 1; k >= -kFinestPlaces; --k) {
        double candidate;
        if (k >= 0) {
            const double step = std::pow(10.0, k);
            candidate = std::round(value / step) * step;
        } else {
            // Even the largest double with 40 decimals and a sign takes 351 characters.
            char text[512];
            std::snprintf(text, sizeof text, "%.*f", -k, value);
            candidate = std::strtod(text, nullptr);
        }
        // Adding 0.0 turns a -0 into 0.
        if (std::fabs(candidate - value) <= tolerance)
            return candidate + 0.0;
    }
    return value;
}

bool WithinPixels(TScreenPoint a, TScreenPoint b, int tolerance)
{
    // floor, unlike a plain cast, keeps the pixels on either side of 0 apart.
    auto pixel = [](double coordinate) { return int(std::floor(coordinate)); };
    return std::abs(pixel(a.x) - pixel(b.x)) <= tolerance &&
           std::abs(pixel(a.y) - pixel(b.y)) <= tolerance;
}

TComplex PlacedValue(const TPlaneMap& map, TScreenPoint at, double tolerance)
{
    const TComplex under = map.ToValue(at);
    const double real = ShortestDecimalWithin(under.real(), tolerance);
    const TScreenPoint axis = map.ToScreen({0, 0});
    // Both points get the same x, so only the height above or below the axis decides.
    if (WithinPixels({axis.x, at.y}, axis, kRealAxisSnap))
        return {real, 0};
    return {real, ShortestDecimalWithin(under.imag(), tolerance)};
}
