/*
 * Paints the second scope and checks the response curve, the arrow of an impulse and the label
 * with its weight. The tests start from MakeEmpty, plant impulses with GiveImpulse, move curves
 * out of the way with FillOutput, and then paint. Curves are counted by colour, arrows are checked
 * at fixed pixels, and labels are compared with the same text drawn alone. The dotted lines and
 * the zero axis share the current curve's colour, so a count of that colour can include them.
 */
#include "pane_image.h"
#include "resources/palette.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Starts each impulse label expected here; the weight with one decimal and two more spaces follow.
const QString kMark = QString(QChar(0x00F0)) + QStringLiteral("  ");

// Gives the record an impulse without touching its output samples, so arrow and label can be
// tested apart from the curve.
void GiveImpulse(TSystem& system, float weight)
{
    system.NumQuotient = 1;
    system.QuotientCoef[0] = weight;
}

void FillOutput(TSystem& system, float v)
{
    std::fill(std::begin(system.OutputVector), std::end(system.OutputVector), v);
}

// Every pixel that the text alone sets, drawn at (x, y) in the colour, is the same in the pane.
void ExpectLabel(const QImage& pane, int x, int y, const QString& text, const QColor& colour)
{
    const QImage alone = PaintImage(kScope2Rect.size(), [&](TDC& dc) {
        dc.SetTextColor(colour);
        dc.TextOut(x, y, text);
    });
    int inked = 0;
    int differing = 0;
    for (int py = 0; py < kPaneHeight; ++py) {
        for (int px = 0; px < kPaneWidth; ++px) {
            // Only pixels set by the text are compared, so curves and grid elsewhere do not
            // matter, but a line crossing a glyph fails the check.
            if (Pixel(alone, px, py) != kWhite) {
                ++inked;
                differing += Pixel(pane, px, py) != Pixel(alone, px, py);
            }
        }
    }
    // Guards against an empty pass: if the text drew nothing, no pixel could differ.
    EXPECT_GT(inked, 20) << text.toStdString();
    EXPECT_EQ(differing, 0) << text.toStdString() << " at (" << x << ", " << y << ")";
}

// The arrow: columns 0 and 2 from row 85 up to row 11, and the head from (0, 9) to (4, 13).
void ExpectArrow(const QImage& image, QRgb colour)
{
    for (int y = 11; y <= 84; ++y) {
        EXPECT_EQ(Pixel(image, 0, y), colour) << "row " << y;
        EXPECT_EQ(Pixel(image, 2, y), colour) << "row " << y;
    }
    for (int d = 0; d <= 4; ++d) {
        EXPECT_EQ(Pixel(image, d, 9 + d), colour) << "head " << d;
    }
    EXPECT_EQ(Pixel(image, 0, 10), kWhite);  // the shafts leave out their end points
    EXPECT_EQ(Pixel(image, 2, 10), kWhite);
    // The gap between the shafts, column 1, is white on rows 15 to 40, which is 26 pixels; the
    // range stays below the head and above the dotted line on row 43.
    EXPECT_EQ(CountIn(image, kWhite, 1, 1, 15, 40), 26);
}

void ExpectNoArrow(const QImage& image)
{
    // Columns 0 to 4 and rows 8 to 42 hold the head and the upper shafts. The range ends above row
    // 43, where the dotted line and a step response of 1 run, and left of the labels, which start
    // at column 5.
    EXPECT_EQ(CountIn(image, kWhite, 0, 4, 8, 42), 5 * 35);
}

TEST(Scope2Pane, EmptySystemImpulseResponse)
{
    TZentrixState state;
    MakeEmpty(state, 0, 1);
    const QImage image = PaintPane2(state);

    // The curve itself ends on column 385; the zero axis fills the remaining columns of row 86 in
    // the same colour.
    EXPECT_EQ(CountIn(image, kCurve[0], 0, kPaneWidth - 1, 86, 86), kPaneWidth);
    ExpectArrow(image, kCurve[0]);
    ExpectLabel(image, 5, 10, kMark + QStringLiteral("1.0  "), Qt::black);
}

TEST(Scope2Pane, EmptySystemStepResponse)
{
    TZentrixState state;
    MakeEmpty(state, 1, 1);
    const QImage image = PaintPane2(state);

    // The curve closes the gaps of the dotted line on row 43 up to the last sample.
    EXPECT_EQ(CountIn(image, kCurve[0], 0, 385, 43, 43), 386);
    // Fewer than four of the last four columns are set, so at least one gap of the dotted line is
    // still open and the curve has not run on to the edge.
    EXPECT_LT(CountIn(image, kCurve[0], 386, kPaneWidth - 1, 43, 43), 4);
    ExpectNoArrow(image);
    EXPECT_EQ(CountAll(image, kWhite) + CountAll(image, kCurve[0]), kPaneWidth * kPaneHeight)
        << "no text";
}

TEST(Scope2Pane, LastSampleOnColumn386)
{
    TZentrixState state;
    MakeEmpty(state, 1, 1);
    FillOutput(state.System[0], 0.0f);
    // The last segment runs flat on row 150 from sample 126 (column 383) to sample 127; a line
    // leaves out its last point, so the curve ends on column 385.
    state.System[0].OutputVector[126] = -1.5f;
    state.System[0].OutputVector[127] = -1.5f;
    const QImage image = PaintPane2(state);

    EXPECT_EQ(CountIn(image, kCurve[0], 383, 385, 150, 150), 3);
    // Row 129, the row of -1, is left out of both ranges, since a dotted line in the curve's
    // colour would be counted as curve.
    EXPECT_EQ(CountIn(image, kCurve[0], 386, kPaneWidth - 1, 88, 128), 0);
    EXPECT_EQ(CountIn(image, kCurve[0], 386, kPaneWidth - 1, 130, kPaneHeight - 1), 0);
}

TEST(Scope2Pane, ShownSlotCurveOverTheCurrentOne)
{
    TZentrixState state;
    MakeEmpty(state, 0, 1);
    state.Overlay[3] = 1;
    const QImage image = PaintPane2(state);

    // Both impulse responses lie on the zero axis; the slot's covers the current one.
    EXPECT_EQ(CountIn(image, kCurve[3], 0, 385, 86, 86), 386);
}

class Scope2SlotLabel : public testing::TestWithParam<int> {};

TEST_P(Scope2SlotLabel, InTheSlotColourAtTheSlotRowThenBlackAgain)
{
    const int n = GetParam();
    const int labelRow[5] = {10, 30, 50, 70, 130};
    TZentrixState state;
    // The step response leaves the current system without an impulse; with one, its arrow would
    // replace the slot's arrow expected below.
    MakeEmpty(state, 1, 1);
    state.Overlay[n] = 1;
    GiveImpulse(state.System[n], 2.5f);
    FillOutput(state.System[n], -1.9f);  // row 167, below every label

    QColor textColourAfter;
    const QImage image = PaintImage(kScope2Rect.size(), [&](TDC& dc) {
        PaintScope2(dc, state);
        // SetTextColor returns the colour it replaces, which is how the colour left behind by
        // PaintScope2 is read while the device context still exists.
        textColourAfter = dc.SetTextColor(Qt::black);
    });

    ExpectLabel(image, 5, labelRow[n], kMark + QStringLiteral("2.5  "), kSlotColor[n]);
    ExpectArrow(image, kCurve[n]);
    EXPECT_EQ(textColourAfter, QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(Slots, Scope2SlotLabel, testing::Values(1, 2, 3, 4),
                         testing::PrintToStringParamName());

TEST(Scope2Pane, CurrentLabelBlackBesideAColouredSlotLabel)
{
    TZentrixState state;
    MakeEmpty(state, 0, 1);
    state.Overlay[1] = 1;
    GiveImpulse(state.System[1], -0.5f);
    const QImage image = PaintPane2(state);

    ExpectLabel(image, 5, 10, kMark + QStringLiteral("1.0  "), Qt::black);
    // The slot's label appears although the current system has an impulse too: that hides the
    // slots' arrows but not their labels.
    ExpectLabel(image, 5, 30, kMark + QStringLiteral("-0.5  "), kSlotColor[1]);
}

struct TArrowCase {
    const char* name;
    bool currentImpulses;
    std::vector<int> shown;
    std::vector<int> withImpulses;
    QRgb arrow;  // white: no arrow
};

void PrintTo(const TArrowCase& c, std::ostream* out)
{
    *out << c.name;
}

class Scope2Arrow : public testing::TestWithParam<TArrowCase> {};

// The arrows share the same pixels, so the colour found there tells which was painted last.
TEST_P(Scope2Arrow, CurrentArrowAloneElseEveryShownSlotsHighestOnTop)
{
    const TArrowCase& c = GetParam();
    TZentrixState state;
    MakeEmpty(state, 1, 1);
    if (c.currentImpulses) {
        GiveImpulse(state.System[0], 1.0f);
    }
    for (int n : c.shown) {
        state.Overlay[n] = 1;
        FillOutput(state.System[n], -1.9f);  // row 167, clear of the arrow
    }
    for (int n : c.withImpulses) {
        GiveImpulse(state.System[n], 1.0f);
    }
    const QImage image = PaintPane2(state);

    // White can stand for no arrow because it is the background and none of the curve colours.
    if (c.arrow == kWhite) {
        ExpectNoArrow(image);
    } else {
        ExpectArrow(image, c.arrow);
    }
}

// Being shown and having an impulse are both needed: in the third case slot 4 is shown without an
// impulse, so slot 1 keeps the arrow, and in the last slot 2 has an impulse but is hidden.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scope2Arrow,
    testing::Values(TArrowCase{"CurrentHidesTheSlots", true, {1, 4}, {1, 4}, kCurve[0]},
                    TArrowCase{"HighestShownSlotOnTop", false, {1, 3}, {1, 3}, kCurve[3]},
                    TArrowCase{"OnlySlotsWithImpulses", false, {1, 4}, {1}, kCurve[1]},
                    TArrowCase{"HiddenSlotDrawsNone", false, {}, {2}, kWhite}),
    TCaseName());

}  // namespace
