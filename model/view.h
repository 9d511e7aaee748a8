#pragma once

#include "model/polynomial.h"

#include <vector>

// The views of the resizable charts: what part of the s-plane or of an axis they show, and how
// their values meet the screen. Screen coordinates are logical pixels from the chart's top-left.

struct TScreenPoint {
    double x, y;
};

// One axis of a plot: lo..hi in the axis's own measure (seconds, or log10 of a frequency).
struct TSpan {
    double lo, hi;
};
// span scaled by factor about value (factor < 1 zooms in), value staying where it is.
TSpan ZoomedAbout(TSpan span, double value, double factor);
TSpan Shifted(TSpan span, double delta);
// The screen coordinate of value on an axis of span drawn from `from` to `to` (to < from for an
// axis drawn upwards), and back.
double ToScreen(TSpan span, double value, double from, double to);
double FromScreen(TSpan span, double coordinate, double from, double to);

// The part of the s-plane a chart shows: its centre and the value of a logical pixel, the same
// on both axes so that angles and damping lines read true.
struct TPlaneView {
    TComplex centre;
    double perPixel;
};
bool operator==(const TPlaneView& a, const TPlaneView& b);

// A view drawn on an area of width x height pixels whose top-left corner is at (left, top) of
// the screen, ω upwards.
struct TPlaneMap {
    TPlaneView view;
    double width, height;
    double left = 0, top = 0;

    TScreenPoint ToScreen(TComplex s) const;
    TComplex ToValue(TScreenPoint p) const;
};

// -reach..reach on both axes about the origin, across the shorter side.
TPlaneView ViewOfReach(double reach, double width, double height);
// The view zoomed by factor (< 1 zooms in) about the screen point at, whose value stays put.
TPlaneView ZoomedAbout(const TPlaneMap& map, TScreenPoint at, double factor);
// The view moved so that what was at from is at to.
TPlaneView Panned(const TPlaneMap& map, TScreenPoint from, TScreenPoint to);
// The smallest view about the roots and the origin with a margin around them: none or the
// origin alone give the view of reach.
TPlaneView FitToRoots(const std::vector<TComplex>& roots, double width, double height,
                      double reach);

// The decimal with the fewest digits within tolerance of value (tolerance > 0): what a pointer
// names, so that a click reads -0.734 rather than every digit of its pixel's value. Zero is 0,
// never -0.
double ShortestDecimalWithin(double value, double tolerance);

// Whether screen points a and b lie within tolerance pixels of each other on both axes, counted
// in whole pixels as the classic pane counts them.
bool WithinPixels(TScreenPoint a, TScreenPoint b, int tolerance);
// The value a root placed at screen point at of map gets: on each axis the shortest decimal
// within tolerance of the value there, and on the real axis where at lies within its snap.
TComplex PlacedValue(const TPlaneMap& map, TScreenPoint at, double tolerance);
