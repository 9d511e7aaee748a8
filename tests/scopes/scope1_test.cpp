/*
 * Paints the first scope from hand-set responses and counts pixels of the curve colours to tell
 * where each curve runs. The tests start from MakeEmpty, overwrite magnitudes or frequencies of
 * single records or show slots through Overlay, and paint last. Magnitude 1, the response of an
 * empty system, lies on row 129 of the linear axis and row 58 of the decibel axis, which is why
 * these two rows recur.
 */
#include "pane_image.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Makes the curve a flat line. It has to follow MakeEmpty, which computes the responses.
void FillMagnitude(TSystem& system, float m)
{
    std::fill(std::begin(system.MagVector), std::end(system.MagVector), m);
}

struct TFlatCase {
    const char* name;
    int16_t scaleLinear;
    float magnitude;
    int row;  // -1: the curve lies outside the pane
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const TFlatCase& c, std::ostream* out)
{
    *out << c.name;
}

class Scope1FlatCurve : public testing::TestWithParam<TFlatCase> {};

TEST_P(Scope1FlatCurve, DrawnAcrossTheWholeRowOrNotAtAll)
{
    const TFlatCase& c = GetParam();
    TZentrixState state;
    MakeEmpty(state, 1, c.scaleLinear);
    FillMagnitude(state.System[0], c.magnitude);
    const QImage image = PaintPane1(state);

    // A curve off the pane must vanish, not stick to an edge: on the linear axis 4.03 maps to row
    // -1 and 0 to row 172, one past the last row, 171.
    if (c.row < 0) {
        EXPECT_EQ(CountAll(image, kCurve[0]), 0);
        return;
    }
    EXPECT_EQ(CountIn(image, kCurve[0], 0, kPaneWidth - 1, c.row, c.row), kPaneWidth);
    // The same count as on the row alone, so no other row holds a curve pixel. This works only
    // while the grid is drawn in a colour other than the curve's.
    EXPECT_EQ(CountAll(image, kCurve[0]), kPaneWidth);
}

INSTANTIATE_TEST_SUITE_P(Cases, Scope1FlatCurve,
                         testing::Values(TFlatCase{"EmptySystemLinear", 1, 1.0f, 129},
                                         TFlatCase{"EmptySystemDecibel", 0, 1.0f, 58},
                                         TFlatCase{"LinearTop", 1, 4.0f, 0},
                                         TFlatCase{"LinearJustAboveTopTruncatesToRow0", 1, 4.02f,
                                                   0},
                                         TFlatCase{"LinearAboveTheTop", 1, 4.03f, -1},
                                         TFlatCase{"LinearZeroOneRowBelow", 1, 0.0f, -1},
                                         TFlatCase{"DecibelTop", 0, 10.0f, 0},
                                         TFlatCase{"DecibelBelowTheBottom", 0, 0.005f, -1},
                                         TFlatCase{"DecibelZeroMagnitude", 0, 0.0f, -1}),
                         TCaseName());

TEST(Scope1Curve, FirstPointAtTheLowestFrequencyWhateverFreqVectorHolds)
{
    TZentrixState state;
    MakeEmpty(state, 1, 1);
    state.System[0].FreqVector[0] = 50.0f;  // column 338, as an edited file may hold
    const QImage image = PaintPane1(state);

    // A curve begun at the stored frequency would run back only as far as sample 1, leave the
    // leftmost columns bare and fall short of the full width.
    EXPECT_EQ(CountIn(image, kCurve[0], 0, kPaneWidth - 1, 129, 129), kPaneWidth);
}

struct TOverlayCase {
    const char* name;
    int16_t scaleLinear;
    std::vector<int> shown;
    QRgb onTop;
};

void PrintTo(const TOverlayCase& c, std::ostream* out)
{
    *out << c.name;
}

class Scope1Overlay : public testing::TestWithParam<TOverlayCase> {};

// Empty systems share one flat row, so all shown curves coincide and the colour left on that row
// tells which was painted last.
TEST_P(Scope1Overlay, LaterCurvesCoverEarlierOnes)
{
    const TOverlayCase& c = GetParam();
    TZentrixState state;
    MakeEmpty(state, 1, c.scaleLinear);
    for (int n : c.shown) {
        state.Overlay[n] = 1;
    }
    const QImage image = PaintPane1(state);

    const int row = c.scaleLinear ? 129 : 58;
    EXPECT_EQ(CountIn(image, c.onTop, 0, kPaneWidth - 1, row, row), kPaneWidth);
    EXPECT_EQ(CountAll(image, c.onTop), kPaneWidth);
}

INSTANTIATE_TEST_SUITE_P(Cases, Scope1Overlay,
                         testing::Values(TOverlayCase{"NoSlotShown", 1, {}, kCurve[0]},
                                         TOverlayCase{"Slot1OverCurrent", 1, {1}, kCurve[1]},
                                         TOverlayCase{"Slot1OverCurrentDecibel", 0, {1}, kCurve[1]},
                                         TOverlayCase{"Slot3OverSlot2", 1, {2, 3}, kCurve[3]},
                                         TOverlayCase{"Slot4OnTop", 1, {1, 2, 3, 4}, kCurve[4]}),
                         TCaseName());

TEST(Scope1Overlay, ShownSlotDrawsItsOwnCurve)
{
    TZentrixState state;
    MakeEmpty(state, 1, 1);
    // Magnitude 2 lies on row 172 - 2 * 43 = 86, clear of the current curve on row 129, so neither
    // covers the other.
    FillMagnitude(state.System[2], 2.0f);
    state.Overlay[2] = 1;
    const QImage image = PaintPane1(state);

    EXPECT_EQ(CountIn(image, kCurve[0], 0, kPaneWidth - 1, 129, 129), kPaneWidth);
    EXPECT_EQ(CountIn(image, kCurve[2], 0, kPaneWidth - 1, 86, 86), kPaneWidth);
}

// From sample 64 on, the curve jumps to a point outside the pane. The grid's sample 63
// lies on column 193 and sample 64 on column 196. A magnitude of 1000 on the linear axis
// would wrap to row 22708, below the pane, and a zero magnitude on the decibel axis to row
// -32596, above it, if rows were not clamped.
struct TExitCase {
    const char* name;
    int16_t scaleLinear;
    std::optional<float> tailFrequency;  // none: the grid's own frequencies
    float tailMagnitude;
    int exitRow;  // the edge row the jump crosses; -1: it leaves to the left
};

void PrintTo(const TExitCase& c, std::ostream* out)
{
    *out << c.name;
}

class Scope1Exit : public testing::TestWithParam<TExitCase> {};

TEST_P(Scope1Exit, CurveLeavesThroughTheRightEdge)
{
    const TExitCase& c = GetParam();
    TZentrixState state;
    MakeEmpty(state, 1, c.scaleLinear);
    TSystem& system = state.System[0];
    // Samples 64 to 127 form the tail, so the segment from sample 63 to 64 is the one that leaves
    // the pane.
    for (int i = 64; i < 128; ++i) {
        if (c.tailFrequency) {
            system.FreqVector[i] = *c.tailFrequency;
        }
        system.MagVector[i] = c.tailMagnitude;
    }
    const QImage image = PaintPane1(state);

    const int row = c.scaleLinear ? 129 : 58;
    // The flat part is counted only up to column 190, because the jump starts at column 193.
    EXPECT_EQ(CountIn(image, kCurve[0], 0, 190, row, row), 191);
    // With the whole tail outside, nothing may be drawn right of the jump, nor when the curve
    // turns back to the left.
    EXPECT_EQ(CountIn(image, kCurve[0], 200, kPaneWidth - 1, 0, kPaneHeight - 1), 0);
    for (int edge : {0, kPaneHeight - 1}) {
        const int crossing = CountIn(image, kCurve[0], 190, 199, edge, edge);
        const int onEdge = CountIn(image, kCurve[0], 0, kPaneWidth - 1, edge, edge);
        // The exit row needs a pixel near the jump; another edge row must be empty over its full
        // width. Magnitude 8 on the linear axis maps to row 172 - 344 = -172, so the line from
        // (193, 129) to (196, -172) crosses row 0 near column 194.
        EXPECT_EQ(edge == c.exitRow ? crossing > 0 : onEdge == 0, true) << "row " << edge;
    }
}

// Zero and negative frequencies map to column -32768 while magnitude 1 keeps the row, so in the
// last two cases the curve runs back over itself and touches neither edge row.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scope1Exit,
    testing::Values(TExitCase{"LinearAbove4", 1, std::nullopt, 8.0f, 0},
                    TExitCase{"LinearHugeClampedNotWrapped", 1, std::nullopt, 1000.0f, 0},
                    TExitCase{"DecibelAbove10", 0, std::nullopt, 1000.0f, 0},
                    TExitCase{"DecibelBelowOneHundredth", 0, std::nullopt, 0.001f, kPaneHeight - 1},
                    TExitCase{"DecibelZeroMagnitude", 0, std::nullopt, 0.0f, kPaneHeight - 1},
                    TExitCase{"ZeroFrequency", 1, 0.0f, 1.0f, -1},
                    TExitCase{"NegativeFrequency", 0, -5.0f, 1.0f, -1}),
    TCaseName());

}  // namespace
