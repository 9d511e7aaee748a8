/*
 * Checks the painted pane pixel by pixel against expected pictures built in the tests. EmptyPane
 * supplies the background, AddRoot puts roots into a slot of the state, and AndGlyph stamps that
 * state's own bitmaps onto the background as the reference for PaintPane. Bitmaps are loaded
 * before roots are painted, and AddRoot also turns its slot's overlay on, so a test that wants a
 * slot hidden clears the flag afterwards. The last test compares PaintPane with a direct drawing
 * of axes and glyphs instead, over a series of changes to one state.
 */
#include "pane.h"
#include "resources/palette.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// The empty pane: unit lines (dotted, drawn last), the two 2-pixel axes, white elsewhere.
enum TEmptyPixel { White, Axis, Dotted };

TEmptyPixel EmptyPaneAt(int x, int y)
{
    // Tested before the axes because the unit lines are drawn over them: (72, 143) lies on both
    // and counts as Dotted.
    if (x == 72 || x == 216 || y == 72 || y == 216)
        return Dotted;
    if (x == 143 || x == 144 || y == 143 || y == 144)
        return Axis;
    return White;
}

QImage EmptyPane()
{
    const TZentrixState state;
    return PaintPane(state);
}

TEST(SplanePaint, EmptyPaneShowsTheAxesAndFourDottedUnitLines)
{
    const QImage image = EmptyPane();
    int wrong = 0;
    for (int y = 0; y < kPlaneSize; ++y) {
        for (int x = 0; x < kPlaneSize; ++x) {
            const QRgb pixel = Pixel(image, x, y);
            // At a Dotted pixel either colour passes, since this loop does not know where the dots
            // start; the counts below pin down the share of dark pixels.
            const bool ok = EmptyPaneAt(x, y) == White  ? pixel == kWhite
                            : EmptyPaneAt(x, y) == Axis ? pixel == kNearBlackRgb
                                                        : pixel == kWhite || pixel == kNearBlackRgb;
            // Counts each wrong pixel but reports just the first: wrong++ runs only on a mismatch
            // and yields 0 once.
            if (!ok && wrong++ == 0)
                ADD_FAILURE() << "first wrong pixel at (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(wrong, 0);

    // Dotted: one pixel on, two off, in the near-black of the axes; the gaps are opaque and
    // drawn after the axes, so they cut the axes where the unit lines cross them.
    for (int line : {72, 216}) {
        // One pixel in three along a line of 288 gives 96.
        EXPECT_EQ(CountIn(image, kNearBlackRgb, 0, kPlaneSize - 1, line, line), 96)
            << "row " << line;
        EXPECT_EQ(CountIn(image, kNearBlackRgb, line, line, 0, kPlaneSize - 1), 96)
            << "column " << line;
        // Two neighbouring pixels hold at most one dot of a one-on, two-off pattern, so at least
        // one of rows 143 and 144 is a gap. Were the gaps transparent, both would show the axis
        // and the count would be 0.
        EXPECT_GT(CountIn(image, kWhite, line, line, 143, 144), 0) << "real axis at " << line;
        EXPECT_GT(CountIn(image, kWhite, 143, 144, line, line), 0) << "imaginary axis at " << line;
    }
}

enum TKind { PoleGlyph, ZeroGlyph };

// Appends the root behind those already there and shows the slot. The caller keeps the number of
// roots within the arrays.
void AddRoot(TZentrixState& state, int slot, TKind kind, TPoint root)
{
    TSystem& system = state.System[slot];
    if (kind == PoleGlyph)
        system.PolePos[system.NumPoles++] = root;
    else
        system.ZeroPos[system.NumZeros++] = root;
    state.Overlay[slot] = 1;
}

// Takes the bitmap from the painted state itself, so a comparison with AndGlyph tests placing and
// blending, not what the bitmap holds.
const QImage& GlyphOf(const TZentrixState& state, int slot, TKind kind)
{
    return kind == PoleGlyph ? state.PoleBitmap(slot) : state.ZeroBitmap(slot);
}

struct TGlyphCase {
    const char* name;
    int slot;
    TKind kind;
    TPoint root;
    int shapePixels;  // in the glyph's colour: inside the pane and off the axes
};

// GoogleTest picks up this overload to describe the parameter in its output; without it, a struct
// like this is printed as raw bytes.
void PrintTo(const TGlyphCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplaneGlyph : public testing::TestWithParam<TGlyphCase> {};

// Each system draws with its own glyphs, pixel (10, 10) on the root, cut off at the edges.
TEST_P(SplaneGlyph, IsAnAndCopyAnchoredOnTheRoot)
{
    const TGlyphCase& c = GetParam();
    TZentrixState state;
    state.LoadBitmaps();
    AddRoot(state, c.slot, c.kind, c.root);

    const QImage image = PaintPane(state);
    EXPECT_EQ(image, AndGlyph(EmptyPane(), GlyphOf(state, c.slot, c.kind), c.root.x, c.root.y));
    // The comparison above uses the same bitmaps on both sides, so a wrong bitmap would pass it;
    // counting pixels in the slot's own colour catches that.
    const QRgb shapeColour = c.slot == 0 ? kBlack : kSlotColor[c.slot].rgb();
    EXPECT_EQ(CountInGlyphBox(image, shapeColour, c.root.x, c.root.y), c.shapePixels);
}

// The glyph's box runs from root - 10 to root + 9. At (100, 60) it covers rows 50 to 69, clear of
// the dotted row 72, and all 108 pixels show. At x = -5 only columns 0 to 4 remain; at x = 300 the
// box starts at 290, past the last column, 287. At (144, 144) the axes run through it: green AND
// (7, 0, 0) is black, so the 12 shape pixels on them drop out and 96 are left.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplaneGlyph,
    testing::Values(TGlyphCase{"CurrentPole", 0, PoleGlyph, {100, 60}, 108},
                    TGlyphCase{"CurrentZero", 0, ZeroGlyph, {100, 60}, 108},
                    TGlyphCase{"Slot1Pole", 1, PoleGlyph, {100, 60}, 108},
                    TGlyphCase{"Slot1Zero", 1, ZeroGlyph, {100, 60}, 108},
                    TGlyphCase{"Slot2Pole", 2, PoleGlyph, {100, 60}, 108},
                    TGlyphCase{"Slot2Zero", 2, ZeroGlyph, {100, 60}, 108},
                    TGlyphCase{"Slot3Pole", 3, PoleGlyph, {100, 60}, 108},
                    TGlyphCase{"Slot3Zero", 3, ZeroGlyph, {100, 60}, 108},
                    TGlyphCase{"Slot4Pole", 4, PoleGlyph, {100, 60}, 108},
                    TGlyphCase{"Slot4Zero", 4, ZeroGlyph, {100, 60}, 108},
                    TGlyphCase{"CutAtTopLeft", 1, PoleGlyph, {3, 3}, 50},
                    TGlyphCase{"CutAtBottomRight", 2, ZeroGlyph, {284, 285}, 41},
                    TGlyphCase{"CornerPixel", 3, PoleGlyph, {0, 287}, 29},
                    TGlyphCase{"LeftOfThePane", 4, ZeroGlyph, {-5, 100}, 34},
                    TGlyphCase{"BeyondTheRightEdge", 1, PoleGlyph, {300, 100}, 0},
                    TGlyphCase{"OnTheAxesCrossing", 2, PoleGlyph, {144, 144}, 96}),
    TCaseName());

struct TOverlapCase {
    const char* name;
    int slotA;
    TKind kindA;
    int slotB;
    TKind kindB;
    QRgb centre;  // the colour on the root's pixel
};

void PrintTo(const TOverlapCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplaneOverlap : public testing::TestWithParam<TOverlapCase> {};

// Both glyphs sit on the same white spot, so red (255, 0, 0) with green (0, 255, 0) leaves black.
// AND gives the same result in either order, so the test does not fix which glyph is painted
// first.
TEST_P(SplaneOverlap, ShowsTheAndOfTheColours)
{
    const TOverlapCase& c = GetParam();
    const TPoint root{100, 60};
    TZentrixState state;
    state.LoadBitmaps();
    AddRoot(state, c.slotA, c.kindA, root);
    AddRoot(state, c.slotB, c.kindB, root);

    const QImage image = PaintPane(state);
    const QImage one = AndGlyph(EmptyPane(), GlyphOf(state, c.slotA, c.kindA), root.x, root.y);
    EXPECT_EQ(image, AndGlyph(one, GlyphOf(state, c.slotB, c.kindB), root.x, root.y));
    EXPECT_EQ(Pixel(image, root.x, root.y), c.centre);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplaneOverlap,
    testing::Values(
        TOverlapCase{"RedOverGreenIsBlack", 1, PoleGlyph, 2, PoleGlyph, kBlack},
        TOverlapCase{"RedOverMagentaIsRed", 1, PoleGlyph, 4, PoleGlyph, qRgb(255, 0, 0)},
        TOverlapCase{"CurrentBlackStaysBlack", 0, PoleGlyph, 3, PoleGlyph, kBlack},
        TOverlapCase{"CrossOverRingAtOnePixel", 2, PoleGlyph, 2, ZeroGlyph, qRgb(0, 255, 0)}),
    TCaseName());

// Holds because ANDing the same glyph in again changes nothing; with an inverting copy the second
// pole would wipe out the first.
TEST(SplanePaint, DoublePoleIsTheSameAsOne)
{
    TZentrixState one;
    one.LoadBitmaps();
    AddRoot(one, 0, PoleGlyph, {100, 60});
    TZentrixState two = one;
    AddRoot(two, 0, PoleGlyph, {100, 60});
    EXPECT_EQ(PaintPane(two), PaintPane(one));
}

TEST(SplanePaint, OnlyTheCurrentSystemAndShownSlotsAreDrawn)
{
    TZentrixState state;
    state.LoadBitmaps();
    AddRoot(state, 3, PoleGlyph, {60, 60});
    AddRoot(state, 3, ZeroGlyph, {200, 200});
    // Has to follow the AddRoot calls, which set this flag to 1.
    state.Overlay[3] = 0;
    state.Overlay[2] = 1;  // shown, but holds no roots
    EXPECT_EQ(PaintPane(state), EmptyPane());

    AddRoot(state, 0, ZeroGlyph, {100, 60});
    state.Overlay[0] = 0;  // never consulted
    EXPECT_EQ(PaintPane(state), AndGlyph(EmptyPane(), state.hZeroBitmap, 100, 60));
}

// The pane puts the slots' glyphs into a picture made once for them and ANDs the current
// system's in afterwards: every pixel must be the one that drawing them all gives, whichever
// pictures the paints before left.
TEST(SplanePaint, PictureOfTheSlotsGivesThePixelsOfTheDrawnPane)
{
    // One state lives through the whole table, so the order of the steps matters: the move needs
    // the zero that slot 2 got one step before.
    TZentrixState state;
    state.LoadBitmaps();
    // The largest 16-bit coordinate: the far edge of a glyph's box here, 32767 + 9, no longer fits
    // an int16_t.
    const int16_t far = INT16_MAX;
    const struct {
        const char* name;
        int slot;  // -1 hides every slot again
        TKind kind;
        TPoint root;
        bool moveFirst = false;  // moves the slot's first root of the kind there instead
    } steps[] = {
        {"current system alone", 0, PoleGlyph, {100, 60}},
        {"a slot shown", 2, ZeroGlyph, {104, 64}},
        {"the slot's root moves", 2, ZeroGlyph, {150, 90}, true},
        {"the current system changes, the slot stays", 0, ZeroGlyph, {200, 200}},
        {"another slot at the edge", 4, PoleGlyph, {3, 285}},
        {"a slot far outside", 1, PoleGlyph, {far, far}},
        {"a slot over the current system", 3, ZeroGlyph, {100, 60}},
        {"slots hidden", -1, PoleGlyph, {0, 0}},
        {"the current system at the corner", 0, PoleGlyph, {0, 0}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.slot < 0) {
            // Only the flags are cleared; the slots keep their roots.
            for (int n = 1; n < 5; ++n)
                state.Overlay[n] = 0;
        } else if (step.moveFirst) {
            // Overwrites the position in place, so the root counts and the overlay flag stay the
            // same; a pane that watched only those would go on showing the old place.
            TSystem& system = state.System[step.slot];
            (step.kind == PoleGlyph ? system.PolePos : system.ZeroPos)[0] = step.root;
        } else {
            AddRoot(state, step.slot, step.kind, step.root);
        }
        // The reference goes round PaintSplane: axes first, then the glyphs straight onto them.
        const QImage drawn = PaintImage(kSplaneRect.size(), [&](TDC& dc) {
            PaintSplaneAxes(dc);
            PaintSplaneGlyphs(dc, state);
        });
        EXPECT_EQ(PaintPane(state), drawn);
        // The state has not changed since the paint above, so a picture kept from it may serve
        // again and must give the same pixels.
        EXPECT_EQ(PaintPane(state), drawn) << "painted again";
    }
}

}  // namespace
