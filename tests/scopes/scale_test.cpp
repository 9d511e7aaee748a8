/*
 * Checks how both scopes turn values into columns and rows, and columns back into values, against
 * tables of worked results. The forward mappings run through ExpectTable on scales of the default
 * size; the inverse ones also run at twice that width. Forward results are 16-bit, so the edge
 * cases are truncation toward zero and clamping at -32768 and 32767.
 */
#include "scopes/scope1.h"
#include "scopes/scope2.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

struct TMappingCase {
    const char* name;
    float in;
    int out;
};

// Takes the mapping as a function, so one loop serves the members of both scales and a lambda can
// fix a further argument, such as the second one of Row.
void ExpectTable(const std::function<int16_t(float)>& map,
                 std::initializer_list<TMappingCase> cases)
{
    for (const TMappingCase& c : cases) {
        EXPECT_EQ(map(c.in), c.out) << c.name << " (" << c.in << ")";
    }
}

// Three decades share 390 columns, 130 each: 1 lies at (log10(1) + 1) * 130 = 130.
TEST(Scope1Scale, FtoP)
{
    const TScope1Scale scale;
    ExpectTable([&](float f) { return scale.FtoP(f); },
                {{"lowest frequency", 0.1f, 0},
                 {"1", 1.0f, 130},
                 {"10", 10.0f, 260},
                 {"highest, one past the last column", 100.0f, 390},
                 {"below the axis", 0.01f, -130},
                 {"zero has no logarithm", 0.0f, -32768},
                 {"negative, from an edited file", -1.0f, -32768}});
}

TEST(Scope1Scale, FtoYdb)
{
    const TScope1Scale scale;
    ExpectTable([&](float m) { return scale.FtoYdb(m); },
                {{"bottom", 0.01f, 0},
                 {"0.1, 57.33 truncated", 0.1f, 57},
                 {"1", 1.0f, 114},
                 {"top", 10.0f, 172},
                 {"below the bottom, -57.33 truncated toward zero", 0.001f, -57},
                 {"zero magnitude", 0.0f, -32768}});
}

// A unit is 43 rows, counted up from row 172: 4.03 gives 172 - 173.29 = -1.29, and 1000 gives
// -42828, more than 16 bits hold.
TEST(Scope1Scale, YtoP)
{
    const TScope1Scale scale;
    ExpectTable([&](float m) { return scale.YtoP(m); },
                {{"0, one row below the pane", 0.0f, 172},
                 {"1", 1.0f, 129},
                 {"2", 2.0f, 86},
                 {"3", 3.0f, 43},
                 {"4", 4.0f, 0},
                 {"-0.43 truncates to 0", 4.01f, 0},
                 {"-1.29 truncates to -1, not -2", 4.03f, -1},
                 {"huge, clamped instead of wrapped", 1000.0f, -32768},
                 {"huge negative, clamped", -1000.0f, 32767}});
}

TEST(Scope1Scale, RowFollowsTheScale)
{
    const TScope1Scale scale;
    ExpectTable([&](float m) { return scale.Row(m, 1); }, {{"linear 1", 1.0f, 129}});
    // The decibel row is 172 less FtoYdb: 172 - 114 = 58 for magnitude 1. For zero it is 172 +
    // 32768 = 32940, so the difference needs a clamp of its own.
    ExpectTable([&](float m) { return scale.Row(m, 0); },
                {{"decibel 1", 1.0f, 58},
                 {"decibel 0.1", 0.1f, 115},
                 {"decibel 10", 10.0f, 0},
                 {"decibel 0.01", 0.01f, 172},
                 {"above 10 leaves at the top", 100.0f, -57},
                 {"zero magnitude: the clamped row below the pane", 0.0f, 32767}});
}

// 128 samples share 390 columns, so the last one, 127 * 390 / 128 = 386.95, stops short of the
// right edge.
TEST(Scope2Scale, TtoP)
{
    const TScope2Scale scale;
    ExpectTable(
        [&](float t) { return scale.TtoP(t); },
        {{"first sample", 0.0f, 0}, {"64", 64.0f, 195}, {"last, 386.95 truncated", 127.0f, 386}});
}

TEST(Scope2Scale, YtoP)
{
    const TScope2Scale scale;
    ExpectTable([&](float v) { return scale.YtoP(v); },
                {{"2, top row", 2.0f, 0},
                 {"1", 1.0f, 43},
                 {"0", 0.0f, 86},
                 {"-1", -1.0f, 129},
                 {"-2, one row below the pane", -2.0f, 172},
                 {"-0.43 truncates to 0", 2.01f, 0},
                 {"-2.15 truncates to -2, not -3", 2.05f, -2},
                 {"huge, clamped instead of wrapped", 1000.0f, -32768},
                 {"huge negative, clamped", -1000.0f, 32767}});
}

// The readouts name the value at the left edge of the column under the pointer.
TEST(ScopeScales, ColumnsMapBackToTheValuesThatFallOnThem)
{
    // The ratio of column to width decides: 130 of 390 and 260 of 780 are both a third of the way,
    // giving 0.1 * 10^(3 / 3) = 1 and 128 / 3 = 42.67.
    const struct {
        int width, column;
        double frequency, samples;
    } cases[] = {
        {390, 0, 0.1, 0},
        {390, 130, 1, 42.666666666666664},
        {390, 195, 3.1622776601683795, 64},
        {390, 390, 100, 128},
        {780, 260, 1, 42.666666666666664},
        {780, 1, 0.10088954277555856, 0.1641025641025641},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, column " << c.column);
        EXPECT_DOUBLE_EQ(TScope1Scale(c.width).PtoF(c.column), c.frequency);
        EXPECT_DOUBLE_EQ(TScope2Scale(c.width).PtoT(c.column), c.samples);
    }
}

}  // namespace
