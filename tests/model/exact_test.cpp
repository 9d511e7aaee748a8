/*
 * Pins down the conversion between pixel roots and exact complex roots in both directions, and
 * when view ranges count as set. A classic record goes to an exact system and back without change,
 * while a table of exact systems tells which of them have a classic form.
 */
#include "model/exact.h"

#include "model/geometry.h"

#include <gtest/gtest.h>

namespace {

// The lists must fit the record's fixed arrays, since the copies rely on the caller for that.
TSystem WithRoots(std::initializer_list<TPoint> poles, std::initializer_list<TPoint> zeros)
{
    TSystem sys;
    sys.NumPoles = int16_t(poles.size());
    sys.NumZeros = int16_t(zeros.size());
    std::copy(poles.begin(), poles.end(), sys.PolePos);
    std::copy(zeros.begin(), zeros.end(), sys.ZeroPos);
    return sys;
}

TEST(ExactSystem, AClassicRecordIsAnExactSystemOfGainOneAndComesBackEntryForEntry)
{
    // A pair with its lower entry first, a real pole, a zero on the plane's edge.
    const TSystem sys = WithRoots({{100, 200}, {100, 88}, {150, 144}}, {{288, 0}});
    const TExactSystem exact = ExactOf(sys);
    EXPECT_EQ(exact.gain, 1);
    ASSERT_EQ(exact.poles.size(), 3u);
    // The origin is pixel (144, 144), a unit is 72 pixels and y grows downwards: (100, 200) gives
    // (100 - 144) / 72 and (144 - 200) / 72.
    EXPECT_EQ(exact.poles[0], TComplex(-44.0 / 72, -56.0 / 72));
    EXPECT_EQ(exact.poles[1], std::conj(exact.poles[0]));
    EXPECT_EQ(exact.zeros[0], TComplex(2, 2));

    const std::optional<TRoots> back = ClassicRootsOf(exact);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->NumPoles, 3);
    EXPECT_EQ(back->NumZeros, 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(back->PolePos[k].x, sys.PolePos[k].x);
        EXPECT_EQ(back->PolePos[k].y, sys.PolePos[k].y);
    }
    EXPECT_EQ(back->ZeroPos[0].x, 288);
    EXPECT_EQ(back->ZeroPos[0].y, 0);
}

TEST(ExactSystem, OnlyAGainOfOneWithEveryRootAPixelsValueIsClassic)
{
    // Pixel (72, 108), a whole position. By contrast -0.1 would need x = 136.8, and the neighbour
    // of -1.0 shows that the match has no tolerance.
    const TComplex onGrid(-1, 0.5);
    const struct {
        const char* name;
        TExactSystem sys;
        bool classic;
    } cases[] = {
        {"empty", {}, true},
        {"on the grid", {1, {onGrid, std::conj(onGrid)}, {}}, true},
        {"gain 10", {10, {onGrid, std::conj(onGrid)}, {}}, false},
        {"negative gain", {-1, {}, {}}, false},
        {"off the grid", {1, {TComplex(-0.1, 0)}, {}}, false},
        {"next to a grid value", {1, {TComplex(std::nextafter(-1.0, 0.0), 0)}, {}}, false},
        {"beyond the plane", {1, {TComplex(-50, 0)}, {}}, false},
        {"a zero off the grid", {1, {}, {TComplex(0, 1e-9), TComplex(0, -1e-9)}}, false},
        {"nine poles", {1, std::vector<TComplex>(9, TComplex(-1, 0)), {}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassicRootsOf(c.sys).has_value(), c.classic) << c.name;
}

TEST(ExactSystem, RangesAreSetByAnyFieldAndTheUnit)
{
    EXPECT_FALSE(TRanges{}.IsSet());
    TRanges hz;
    hz.hertz = true;
    EXPECT_TRUE(hz.IsSet());
    TRanges span;
    span.tMax = 10;
    EXPECT_TRUE(span.IsSet());
}

}  // namespace
