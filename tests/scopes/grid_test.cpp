/*
 * Holds the grid lines of both scopes against fixed lists, first as the grid functions return them
 * and then as they appear in painted panes. For the images the curve is moved out of the pane, so
 * that the grid's pixels can be counted row by row and column by column. A count at or above a
 * threshold means a line, and it must agree with the list in both directions: a missing line fails
 * as well as an extra one.
 */
#include "pane_image.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

const std::vector<int16_t> kLinearRows = {43, 86, 129};
// Three decades of ten lines, from the bottom up, with 115 and 58 listed twice as the end of one
// decade and the start of the next. The values fit 172 less the whole part of 172 / 3 * log10(k):
// for k = 2 that is 172 - 17 = 155.
const std::vector<int16_t> kDecibelRows = {172, 155, 145, 138, 132, 128, 124, 121, 118, 115,
                                           115, 98,  88,  81,  75,  71,  67,  63,  60,  58,
                                           58,  41,  30,  23,  18,  13,  9,   6,   3,   0};
// The same decades across, 130 columns each: k = 2 gives 130 * log10(2) = 39.1, hence 39, and 169
// and 299 in the next two.
const std::vector<int16_t> kFrequencyColumns = {0,   39,  62,  78,  90,  101, 109, 117, 124, 130,
                                                130, 169, 192, 208, 220, 231, 239, 247, 254, 260,
                                                260, 299, 322, 338, 350, 361, 369, 377, 384, 390};
// Row 86, halfway between these two, is left out because the axis runs there.
const std::vector<int16_t> kTimeRows = {43, 129};
const std::vector<int16_t> kTimeColumns = {39, 78, 117, 156, 195, 234, 273, 312, 351};

// Entries that occur twice do no harm, as only presence is asked.
bool Contains(const std::vector<int16_t>& lines, int line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A dotted line lights about a third of its pixels; pixels that crossing lines leave
// on a row or column stay well below half of that.
constexpr int kRowThreshold = 60;
// Smaller than the row threshold because a column has fewer pixels than a row.
constexpr int kColumnThreshold = 30;

TEST(Scope1Grid, RowsAndColumns)
{
    const TScope1Scale scale;
    EXPECT_EQ(Scope1GridRows(scale, 1), kLinearRows);
    EXPECT_EQ(Scope1GridRows(scale, 0), kDecibelRows);
    EXPECT_EQ(Scope1GridColumns(scale), kFrequencyColumns);
}

TEST(Scope2Grid, RowsAndColumnsLeaveTheMiddleToTheAxis)
{
    const TScope2Scale scale;
    EXPECT_EQ(Scope2GridRows(scale), kTimeRows);
    EXPECT_EQ(Scope2GridColumns(scale), kTimeColumns);
}

struct TGridCase {
    const char* name;
    int16_t scaleLinear;
    const std::vector<int16_t>* rows;
};

// Without it gtest would print the parameter as raw bytes.
void PrintTo(const TGridCase& c, std::ostream* out)
{
    *out << c.name;
}

class Scope1GridImage : public testing::TestWithParam<TGridCase> {};

TEST_P(Scope1GridImage, DottedGreyLinesAtTheListedRowsAndColumns)
{
    TZentrixState state;
    MakeEmpty(state, 1, GetParam().scaleLinear);
    // Far above both axes: the curve stays out of the pane and the grid stands alone.
    std::fill(std::begin(state.System[0].MagVector), std::end(state.System[0].MagVector), 1000.0f);
    const QImage image = PaintPane1(state);

    // No third colour may occur, which also shows that nothing of the curve is left in the pane.
    EXPECT_EQ(CountAll(image, kWhite) + CountAll(image, kGrey), kPaneWidth * kPaneHeight);
    for (int y = 0; y < kPaneHeight; ++y) {
        const int grey = CountIn(image, kGrey, 0, kPaneWidth - 1, y, y);
        EXPECT_EQ(grey >= kRowThreshold, Contains(*GetParam().rows, y)) << "row " << y;
        // A row filled from edge to edge would be a solid line.
        EXPECT_LT(grey, kPaneWidth) << "row " << y << " is not dotted";
    }
    for (int x = 0; x < kPaneWidth; ++x) {
        const int grey = CountIn(image, kGrey, x, x, 0, kPaneHeight - 1);
        EXPECT_EQ(grey >= kColumnThreshold, Contains(kFrequencyColumns, x)) << "column " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(BothScales, Scope1GridImage,
                         testing::Values(TGridCase{"Linear", 1, &kLinearRows},
                                         TGridCase{"Decibel", 0, &kDecibelRows}),
                         TCaseName());

TEST(Scope2GridImage, AxisTwoPixelsWideDottedLinesAtTheListedRowsAndColumns)
{
    TZentrixState state;
    MakeEmpty(state, 1, 1);
    std::fill(std::begin(state.System[0].OutputVector), std::end(state.System[0].OutputVector),
              1000.0f);
    const QImage image = PaintPane2(state);
    const QRgb nearBlack = kCurve[0];

    EXPECT_EQ(CountAll(image, kWhite) + CountAll(image, nearBlack), kPaneWidth * kPaneHeight);
    // The axis is two rows wide; the vertical lines drawn after it break it with their gaps.
    const int axisMinimum = kPaneWidth - static_cast<int>(kTimeColumns.size());
    std::vector<int16_t> axisRows;
    // Nearly full rows are collected as the axis and skip the comparison with the dotted rows,
    // whose list does not hold them.
    for (int y = 0; y < kPaneHeight; ++y) {
        const int count = CountIn(image, nearBlack, 0, kPaneWidth - 1, y, y);
        if (count >= axisMinimum) {
            axisRows.push_back(static_cast<int16_t>(y));
            continue;
        }
        EXPECT_EQ(count >= kRowThreshold, Contains(kTimeRows, y)) << "row " << y;
    }
    // Fatal, since both entries are indexed below.
    ASSERT_EQ(axisRows.size(), 2u);
    // With the next check this allows rows 85 and 86 or rows 86 and 87.
    EXPECT_TRUE(Contains(axisRows, 86));
    EXPECT_EQ(axisRows[1] - axisRows[0], 1);

    for (int x = 0; x < kPaneWidth; ++x) {
        // Leaves out rows 85 to 87, where the axis may lie and would add to the count of each
        // column.
        const int count =
            CountIn(image, nearBlack, x, x, 0, 84) + CountIn(image, nearBlack, x, x, 88, 171);
        EXPECT_EQ(count >= kColumnThreshold, Contains(kTimeColumns, x)) << "column " << x;
    }
}

}  // namespace
