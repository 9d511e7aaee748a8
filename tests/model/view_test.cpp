/*
 * Checks the mapping between complex values and screen pixels, the views derived from it, and the
 * rounding of numbers to short decimals. A map joins a view (centre and units per pixel) to a
 * pixel area, so the zoom, pan and fit tests wrap each returned view in a new map before asking
 * where values land. Mapped values are compared within a small tolerance, the shortened decimals
 * exactly.
 */
#include "model/view.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A view of 0.01 per pixel about 1 - 0.5j on a 400 x 300 area whose corner is at (50, 20).
const TPlaneMap kMap{{TComplex(1, -0.5), 0.01}, 400, 300, 50, 20};

// A value and the pixel it belongs on. With the area's middle at (250, 170), 2 + 0.5j lies 1 to
// the right and 1 up, which at 0.01 per pixel is 100 pixels each way: (350, 70).
struct TMapCase {
    TComplex s;
    double x, y;
};

class PlaneMapBothWays : public ::testing::TestWithParam<TMapCase> {};

TEST_P(PlaneMapBothWays, PutsAValueOnItsPixelAndReadsItBack)
{
    const TMapCase c = GetParam();
    const TScreenPoint p = kMap.ToScreen(c.s);
    EXPECT_DOUBLE_EQ(p.x, c.x);
    EXPECT_DOUBLE_EQ(p.y, c.y);
    // Reads back from the expected pixel, not from p, so an error in ToScreen cannot cancel out a
    // matching one in ToValue.
    const TComplex back = kMap.ToValue({c.x, c.y});
    EXPECT_NEAR(back.real(), c.s.real(), 1e-12);
    EXPECT_NEAR(back.imag(), c.s.imag(), 1e-12);
}

// The centre in the middle of the area, ω upwards.
INSTANTIATE_TEST_SUITE_P(View, PlaneMapBothWays,
                         ::testing::Values(TMapCase{{1, -0.5}, 250, 170},
                                           TMapCase{{2, 0.5}, 350, 70},
                                           TMapCase{{-1, -2}, 50, 320}));

TEST(PlaneView, ZoomAndPanKeepTheValueUnderThePointer)
{
    const TScreenPoint at{100, 60};
    const TComplex under = kMap.ToValue(at);
    // One factor below 1 and one above, so both zooming in and zooming out are covered; the factor
    // multiplies the units per pixel.
    for (const double factor : {0.8, 1.25}) {
        const TPlaneMap zoomed{ZoomedAbout(kMap, at, factor), 400, 300, 50, 20};
        EXPECT_DOUBLE_EQ(zoomed.view.perPixel, 0.01 * factor);
        EXPECT_NEAR(std::abs(zoomed.ToValue(at) - under), 0, 1e-12) << factor;
    }
    const TScreenPoint to{130, 40};
    const TPlaneMap panned{Panned(kMap, at, to), 400, 300, 50, 20};
    EXPECT_DOUBLE_EQ(panned.view.perPixel, 0.01);
    EXPECT_NEAR(std::abs(panned.ToValue(to) - under), 0, 1e-12);
}

TEST(PlaneView, FitShowsTheRootsAndTheOriginWithEqualAspect)
{
    const std::vector<TComplex> roots{{-3, 2}, {-3, -2}, {-1, 0}, {-6, 0}};
    for (const auto& [width, height] : {std::pair{400.0, 300.0}, std::pair{200.0, 600.0}}) {
        const TPlaneMap map{FitToRoots(roots, width, height, 2), width, height};
        // The origin counts as a point to show although it is not a root: with it the real extent
        // is 6 (-6 to 0), without it only 5.
        std::vector<TComplex> shown = roots;
        shown.push_back(0);
        for (const TComplex& s : shown) {
            const TScreenPoint p = map.ToScreen(s);
            EXPECT_GT(p.x, 0) << s;
            EXPECT_LT(p.x, width) << s;
            EXPECT_GT(p.y, 0) << s;
            EXPECT_LT(p.y, height) << s;
        }
        // One of the two extents fills its side but for the margins.
        const double across =
            std::max(6 / (width * map.view.perPixel), 4 / (height * map.view.perPixel));
        // For 400 x 300 the width decides, as 6 / 400 exceeds 4 / 300. The points then span 0.7 of
        // the width, leaving 0.15 on either side.
        EXPECT_NEAR(across, 0.7, 1e-12);
    }
    // With no roots, or only one at the origin, there is no extent to scale by, so the given reach
    // sets the view.
    EXPECT_EQ(FitToRoots({}, 400, 300, 2), ViewOfReach(2, 400, 300));
    EXPECT_EQ(FitToRoots({0}, 400, 300, 5), ViewOfReach(5, 400, 300));
}

struct TDecimalCase {
    double value, tolerance, expected;
};

class ShortestDecimal : public ::testing::TestWithParam<TDecimalCase> {};

TEST_P(ShortestDecimal, TakesTheFewestDigitsWithinTheTolerance)
{
    const TDecimalCase c = GetParam();
    const double got = ShortestDecimalWithin(c.value, c.tolerance);
    EXPECT_EQ(got, c.expected) << c.value << " within " << c.tolerance;
    // -0.0 compares equal to 0, so the check above would let it pass; the sign bit has to be
    // looked at separately.
    EXPECT_FALSE(std::signbit(got) && got == 0) << "no -0";
}

INSTANTIATE_TEST_SUITE_P(
    View, ShortestDecimal,
    ::testing::Values(TDecimalCase{-0.73412345678901, 0.0005, -0.734},
                      TDecimalCase{1.25, 0.005, 1.25},  // the tie is not rounded away
                      TDecimalCase{2.0000001, 0.01, 2}, TDecimalCase{-1.999, 0.004, -2},
                      TDecimalCase{123.456, 0.5, 123}, TDecimalCase{47, 4, 50},
                      TDecimalCase{96, 8, 100}, TDecimalCase{-0.0003, 0.01, 0},
                      TDecimalCase{0.1234567, 1e-9, 0.1234567}));

}  // namespace
