#include "model/metrics.h"
#include "model/readouts.h"
#include "model/stability.h"
#include "support/german_locale.h"
#include "support/records.h"

#include <gtest/gtest.h>

namespace {

// ω is read upwards: the rows above the real axis are +jω.
TEST(Readouts, TheSplaneAtThePointer)
{
    const TSystem sys =
        WithRoots({{108, 36}, {108, 252}, {108, 144}, {144, 144}, {50, 150}}, {{216, 144}});
    const struct {
        int x, y;
        const char* text;
    } cases[] = {
        {108, 252, "pole -0.500 ± 1.500j  ζ 0.316  ωn 1.581 rad/s    poles 5/8  zeros 1/8"},
        {110, 34, "pole -0.500 ± 1.500j  ζ 0.316  ωn 1.581 rad/s    poles 5/8  zeros 1/8"},
        {107, 145, "pole -0.500  τ 2.000 s    poles 5/8  zeros 1/8"},
        {144, 144, "pole 0.000    poles 5/8  zeros 1/8"},
        {216, 144, "zero 1.000  τ 1.000 s    poles 5/8  zeros 1/8"},
        {50, 150, "pole -1.306 - 0.083j    poles 5/8  zeros 1/8"},  // lone, below the axis
        {36, 252, "s = -1.500 - 1.500j    poles 5/8  zeros 1/8"},
        {36, 30, "s = -1.500 + 1.583j    poles 5/8  zeros 1/8"},
        {250, 149, "s = 1.472 + 0.000j    poles 5/8  zeros 1/8"},  // snapped onto the axis
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaneReadout(sys, c.x, c.y), c.text) << c.x << "," << c.y;
}

// An exact system at its nearest pixels reads out its own values, not the pixels'.
TEST(Readouts, TheSplaneOfAnExactSystemAtThePointer)
{
    const TExactSystem exact{4, {{-0.5014, -1.5}, {-0.5014, 1.5}, {-1.2345, 0}}, {}};
    const TSystem record = WithRoots({{108, 252}, {108, 36}, {55, 144}});
    const struct {
        int x, y;
        const char* text;
    } cases[] = {
        {108, 36, "pole -0.501 ± 1.500j  ζ 0.317  ωn 1.582 rad/s    poles 3/8  zeros 0/8"},
        {55, 144, "pole -1.234  τ 0.810 s    poles 3/8  zeros 0/8"},
        {36, 30, "s = -1.500 + 1.583j    poles 3/8  zeros 0/8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaneReadout(record, exact, c.x, c.y), c.text) << c.x << "," << c.y;
}

// On a chart the tolerances are whole screen pixels, so the same value hits a root at one zoom
// and not at another; elsewhere the value is the one a root placed there gets, the shortest
// decimal within the tolerance. The map: s = 0 at (200, 200), 0.01 a pixel, unless 0.1.
TEST(Readouts, TheSplaneOfAChartAtThePointer)
{
    const TExactSystem exact{1, {{-0.5, 1.5}, {-0.5, -1.5}, {-1.2345, 0}}, {{1, 0}}};
    const char* pair = "pole -0.500 ± 1.500j  ζ 0.316  ωn 1.581 rad/s    poles 3/8  zeros 1/8";
    const struct {
        TScreenPoint at;
        double perPixel;
        const char* text;
    } cases[] = {
        {{152.5, 48.2}, 0.01, pair},
        {{153.9, 50}, 0.01, pair},
        {{150, 350}, 0.01, pair},
        {{154, 50}, 0.01, "s = -0.460 + 1.500j    poles 3/8  zeros 1/8"},
        {{195.4, 185}, 0.1, pair},
        {{126.6, 50}, 0.01, "s = -0.730 + 1.500j    poles 3/8  zeros 1/8"},
        {{77, 201}, 0.01, "pole -1.234  τ 0.810 s    poles 3/8  zeros 1/8"},
        {{301, 199}, 0.01, "zero 1.000  τ 1.000 s    poles 3/8  zeros 1/8"},
        {{270, 205.9}, 0.01, "s = 0.700 + 0.000j    poles 3/8  zeros 1/8"},
        {{270, 206}, 0.01, "s = 0.700 - 0.060j    poles 3/8  zeros 1/8"},
    };
    for (const auto& c : cases) {
        const TPlaneMap map{{{0, 0}, c.perPixel}, 400, 400};
        EXPECT_EQ(PlaneReadout(exact, map, c.at, c.perPixel / 2), c.text)
            << c.at.x << "," << c.at.y << " at " << c.perPixel;
    }
}

// One rule for the status bar, the System window and the CLI, on the poles as placed.
TEST(Readouts, StabilityFromThePolesAsPlaced)
{
    const struct {
        const char* name;
        TSystem sys;
        const char* stability;
    } cases[] = {
        {"none", TSystem(), "stable"},
        {"left", WithRoots({{100, 144}, {143, 60}, {143, 228}}), "stable"},
        {"a zero on the right counts not", WithRoots({{100, 144}}, {{200, 144}}), "stable"},
        {"integrator", WithRoots({{144, 144}, {100, 144}}), "marginally stable"},
        {"pair on the axis", WithRoots({{144, 60}, {144, 228}}), "marginally stable"},
        {"double integrator", WithRoots({{144, 144}, {144, 144}}), "unstable"},
        {"right", WithRoots({{145, 144}}), "unstable"},
        {"cancelled on the left", WithRoots({{100, 144}}, {{100, 144}}), "stable"},
        {"cancelled at +1", WithRoots({{216, 144}}, {{216, 144}}),
         "unstable: the pole at 1.000 is cancelled by a zero"},
        {"cancelled pair", WithRoots({{100, 144}, {180, 72}, {180, 216}}, {{180, 216}, {180, 72}}),
         "unstable: the poles at 0.500 ± 1.000j are cancelled by zeros"},
        {"one of two cancelled", WithRoots({{216, 144}, {216, 144}}, {{216, 144}}), "unstable"},
        {"cancelled integrator", WithRoots({{144, 144}, {100, 144}}, {{144, 144}}),
         "marginally stable: the pole at 0.000 is cancelled by a zero"},
        {"one of a double integrator", WithRoots({{144, 144}, {144, 144}}, {{144, 144}}),
         "unstable: the pole at 0.000 is cancelled by a zero"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StabilityOf(c.sys).Text(), c.stability) << c.name;
        EXPECT_EQ(MetricsOf(c.sys).stability.Text(), c.stability) << c.name;
    }
}

// At the grid frequencies the geometry gives what the model stored, to float32; between them
// it is exact: for 1/(s + 1) at w = 2, 1/sqrt(5).
TEST(Readouts, MagnitudeGeometryIsTheModelsMagnitude)
{
    TSystem sys = WithRoots({{108, 36}, {108, 252}, {72, 144}}, {{200, 144}});
    sys.CalcGetOutput(1);
    for (int i = 0; i < kSamples; i += 7)
        EXPECT_EQ(float(MagnitudeGeometry(sys, sys.FreqVector[i]).magnitude), sys.MagVector[i])
            << i;
    const TMagnitudeGeometry pole = MagnitudeGeometry(WithRoots({{72, 144}}), 2.0);
    EXPECT_DOUBLE_EQ(pole.poleDistances, std::sqrt(5.0));
    EXPECT_DOUBLE_EQ(pole.zeroDistances, 1.0);
    EXPECT_DOUBLE_EQ(pole.magnitude, 1 / std::sqrt(5.0));
}

TEST_F(GermanLocale, ReadoutsKeepTheDecimalPoint)
{
    EXPECT_EQ(Fixed(-0.5, 3), "-0.500");
    EXPECT_EQ(Fixed(-0.0001, 3), "0.000");
    EXPECT_EQ(PlaneReadout(TSystem(), 108, 144), "s = -0.500 + 0.000j    poles 0/8  zeros 0/8");
}

}  // namespace
