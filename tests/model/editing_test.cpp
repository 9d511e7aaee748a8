/*
 * Checks how TSystem adds, finds and removes poles and zeros, which it keeps as pixel positions in
 * fixed arrays of eight with a count beside each. The real axis is row 144, so the mirror image of
 * row y is 288 - y, and a root off the axis is normally stored as two entries. The tests fill the
 * arrays directly or through WithRoots, make one edit and compare the entries. Deletions are
 * compared over the whole array, since entries beyond the count keep what was there before.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/system.h"
#include "support/records.h"

namespace {

TEST(SystemRecord, ConstructorSetsTheGeometryAndTheGridAndZeroesTheRest)
{
    TSystem sys;
    EXPECT_EQ(sys.NumPoles, 0);
    EXPECT_EQ(sys.NumZeros, 0);
    EXPECT_EQ(sys.RealAxisSnap, 5);
    EXPECT_EQ(sys.HitTolerance, 3);
    EXPECT_EQ(sys.OriginY, 144);
    EXPECT_EQ(sys.SigmaMin, -2.0);
    EXPECT_EQ(sys.SigmaMax, 2.0);
    EXPECT_EQ(sys.OmegaMin, -2.0);
    EXPECT_EQ(sys.OmegaMax, 2.0);
    // The plane spans 4 units, from -2 to 2, over 288 pixels in both directions.
    EXPECT_EQ(sys.SigmaPerPixel, 4.0 / 288);
    EXPECT_EQ(sys.OmegaPerPixel, 4.0 / 288);
    EXPECT_EQ(sys.NumQuotient, 0);
    EXPECT_EQ(sys.FreqVector[0], 0.1f);
    EXPECT_EQ(sys.FreqVector[127], 100.0f);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(sys.PolePos[i] == (TPoint{0, 0}));
        EXPECT_TRUE(sys.ZeroPos[i] == (TPoint{0, 0}));
    }
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(sys.MagVector[i], 0.0f);
        EXPECT_EQ(sys.OutputVector[i], 0.0f);
    }
    for (float q : sys.QuotientCoef)
        EXPECT_EQ(q, 0.0f);
}

TEST(SystemRecord, AreaOKIncludesBothBounds)
{
    // Valid coordinates run from 0 to 288, which makes 289 positions each way.
    const struct {
        int x, y, expected;
    } cases[] = {{0, 0, 1},   {288, 288, 1}, {144, 0, 1}, {289, 10, 0},
                 {-1, 10, 0}, {10, 289, 0},  {10, -1, 0}};
    const TSystem sys;
    for (const auto& c : cases)
        EXPECT_EQ(sys.AreaOK(c.x, c.y), c.expected) << c.x << "," << c.y;
}

// The poles set up beforehand, the click, the entries in use afterwards, and the point that
// CreatePole writes back into its arguments.
struct CreateCase {
    const char* name;
    std::vector<TPoint> before;
    TPoint click;
    std::vector<TPoint> after;
    TPoint returned;
};

TEST(SystemRecord, CreatePoleSnapsToTheAxisThenOntoAPoleThenAddsOneOrAPair)
{
    // Traced for "axis snap then pole snap": (102, 148) is 4 rows off the axis, within 5, and
    // becomes (102, 144); that is within 3 of (100, 144), so x becomes 100, and a root on the axis
    // takes one entry. In the last case (101, 151) is 7 rows off and stays, then snaps onto (100,
    // 149), which is 5 off and so counts as real.
    const CreateCase cases[] = {
        {"5 below the axis is on it", {}, {40, 149}, {{40, 144}}, {40, 144}},
        {"5 above the axis is on it", {}, {40, 139}, {{40, 144}}, {40, 144}},
        {"6 off the axis makes a pair", {}, {40, 150}, {{40, 150}, {40, 138}}, {40, 150}},
        {"axis snap then pole snap",
         {{100, 144}},
         {102, 148},
         {{100, 144}, {100, 144}},
         {100, 144}},
        {"onto an off-axis pole adds its pair again",
         {{60, 100}, {60, 188}},
         {62, 102},
         {{60, 100}, {60, 188}, {60, 100}, {60, 188}},
         {60, 100}},
        {"the first pole in index order wins",
         {{100, 100}, {102, 100}},
         {101, 101},
         {{100, 100}, {102, 100}, {100, 100}, {100, 188}},
         {100, 100}},
        // Snapped onto a lone pole 5 rows off the axis: counts as real, y stays 149.
        {"second axis test keeps y",
         {{100, 149}},
         {101, 151},
         {{100, 149}, {100, 149}},
         {100, 149}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSystem sys;
        for (TPoint p : c.before)
            sys.PolePos[sys.NumPoles++] = p;
        // Passed by reference: a snap changes them, and the caller sees where the root went.
        int x = c.click.x, y = c.click.y;
        EXPECT_TRUE(sys.CreatePole(x, y));
        EXPECT_EQ(Poles(sys), c.after);
        EXPECT_EQ(x, c.returned.x);
        EXPECT_EQ(y, c.returned.y);
        EXPECT_EQ(sys.NumZeros, 0);
    }
}

TEST(SystemRecord, CreateZeroIgnoresPoles)
{
    // The click is 2 pixels from the pole, close enough to snap if poles counted; x stays 102, and
    // the mirror row is 288 - 100 = 188.
    TSystem sys = WithRoots({{100, 100}});
    int x = 102, y = 100;
    EXPECT_TRUE(sys.CreateZero(x, y));
    EXPECT_EQ(Zeros(sys), (std::vector<TPoint>{{102, 100}, {102, 188}}));
    EXPECT_EQ(Poles(sys), (std::vector<TPoint>{{100, 100}}));
}

TEST(SystemRecord, AnAdditionThatDoesNotFitIsRefusedWhole)
{
    // Eight entries is the limit. A pair needs two free ones, and with only one free neither half
    // may be stored.
    const struct {
        int poles;
        TPoint click;
        bool added;
    } cases[] = {
        {6, {30, 60}, true},   // a pair into the last two entries
        {7, {30, 144}, true},  // a real root into the last entry
        {7, {30, 60}, false},  // a pair with one entry free
        {8, {30, 144}, false},
        {8, {31, 147}, false},  // would snap onto (30, 144): the caller's point stays as given
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.poles);
        // Each case runs for poles and for zeros, which follow the same rules.
        for (bool zeros : {false, true}) {
            TSystem sys;
            // Roots on the axis at 0, 10, 20 and so on, far enough apart that a click can snap
            // onto one at most.
            for (int i = 0; i < c.poles; ++i) {
                (zeros ? sys.ZeroPos : sys.PolePos)[i] = TPoint{static_cast<int16_t>(10 * i), 144};
            }
            (zeros ? sys.NumZeros : sys.NumPoles) = static_cast<int16_t>(c.poles);
            // The copy shows that a refusal changes no field, not even a count or a position
            // beyond it.
            const TSystem before = sys;
            int x = c.click.x, y = c.click.y;
            EXPECT_EQ(zeros ? sys.CreateZero(x, y) : sys.CreatePole(x, y), c.added);
            if (!c.added) {
                EXPECT_TRUE(SameRecord(sys, before));
                EXPECT_EQ(x, c.click.x);
                EXPECT_EQ(y, c.click.y);
            }
        }
    }
}

TEST(SystemRecord, IsPoleHitsTheSquareAroundAPoleButNotItsMirror)
{
    // Each root is stored without its mirror image. The hit square reaches 3 pixels each way,
    // edges included: (103, 97) hits (100, 100) and (104, 100) misses. The mirror point (100, 188)
    // is no hit, since only stored entries count.
    const TSystem sys = WithRoots({{100, 100}}, {{200, 200}});
    const struct {
        int x, y, pole, zero;
    } cases[] = {{103, 97, 1, 0},  {97, 103, 1, 0},  {104, 100, 0, 0}, {100, 188, 0, 0},
                 {200, 200, 0, 1}, {203, 203, 0, 1}, {200, 88, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(sys.IsPole(c.x, c.y), c.pole) << c.x << "," << c.y;
        EXPECT_EQ(sys.IsZero(c.x, c.y), c.zero) << c.x << "," << c.y;
    }
}

// One deletion by position. The entries listed are those that hold something afterwards; the test
// fills the rest up to eight with (0, 0).
struct DeleteCase {
    const char* name;
    std::vector<TPoint> before;
    TPoint point;
    std::vector<TPoint> entries;  // all eight afterwards
    int count;
};

TEST(SystemRecord, DeletePoleRemovesARootOrBothMembersOfAPair)
{
    // Later entries move down one place for each removal, and the old last one stays behind. In
    // the first case the pair leaves in two steps: (80, 144) moves from index 2 to 1 and then to
    // 0, and all three places end up holding it with a count of 1. In the second, row 147 is 3
    // from the entry at 150, but its mirror row 141 is 3 from the one at 138, and that one goes.
    const DeleteCase cases[] = {
        {"either member removes the pair",
         {{50, 100}, {50, 188}, {80, 144}},
         {51, 187},
         {{80, 144}, {80, 144}, {80, 144}},
         1},
        {"a point near the axis removes one entry, through the mirror test first",
         {{50, 138}, {50, 150}},
         {50, 147},
         {{50, 150}, {50, 150}},
         1},
        {"a repeated real root loses one entry",
         {{80, 144}, {80, 144}},
         {80, 144},
         {{80, 144}, {80, 144}},
         1},
        {"at most two entries go",
         {{50, 100}, {50, 188}, {50, 100}, {50, 188}},
         {50, 100},
         {{50, 100}, {50, 188}, {50, 188}, {50, 188}},
         2},
        {"a miss changes nothing", {{50, 100}, {50, 188}}, {54, 100}, {{50, 100}, {50, 188}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSystem sys;
        for (TPoint p : c.before)
            sys.PolePos[sys.NumPoles++] = p;
        sys.DeletePole(c.point.x, c.point.y);
        EXPECT_EQ(sys.NumPoles, c.count);
        std::vector<TPoint> entries = c.entries;
        // Places never written still hold the zeros from the constructor.
        entries.resize(8, TPoint{0, 0});
        EXPECT_EQ(std::vector<TPoint>(sys.PolePos, sys.PolePos + 8), entries);
    }
}

// One removal by index instead of by position, so no hit tolerance comes into it.
struct RemoveAtCase {
    const char* name;
    std::vector<TPoint> before;
    int index;
    std::vector<TPoint> entries;  // all eight afterwards
    int count;
};

TEST(SystemRecord, RemovePoleAtTakesTheEntryAndItsPartner)
{
    const TPoint a{60, 100}, aMirror{60, 188}, real{50, 144};
    // A pair leaves in one move of two places, unlike in DeletePole. Removing the pair at indices
    // 1 and 2 has nothing behind it to move, so all three entries stay as they were and only the
    // count falls to 1. Without a partner beside it, an off-axis entry goes alone.
    const RemoveAtCase cases[] = {
        {"a real root alone", {real, a, aMirror}, 0, {a, aMirror, aMirror}, 2},
        {"the first member of a pair", {real, a, aMirror}, 1, {real, a, aMirror}, 1},
        {"the second member of a pair", {real, a, aMirror}, 2, {real, a, aMirror}, 1},
        {"the second of two equal pairs", {a, aMirror, a, aMirror}, 2, {a, aMirror, a, aMirror}, 2},
        {"the mirror of the first of two equal pairs",
         {a, aMirror, a, aMirror},
         1,
         {a, aMirror, a, aMirror},
         2},
        {"an off-axis root whose partner is not beside it", {a, real}, 0, {real, real}, 1},
        {"a lone mirror after a pair", {a, aMirror, aMirror}, 2, {a, aMirror, aMirror}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSystem sys = WithRoots(c.before);
        sys.RemovePoleAt(c.index);
        EXPECT_EQ(sys.NumPoles, c.count);
        std::vector<TPoint> entries = c.entries;
        entries.resize(kMaxRoots, TPoint{0, 0});
        EXPECT_EQ(std::vector<TPoint>(sys.PolePos, sys.PolePos + kMaxRoots), entries);
    }
    TSystem zeros = WithRoots({a}, {a, aMirror});
    // Index 1 is the mirror image, and its partner at index 0 goes too. The pole at the same
    // position is untouched.
    zeros.RemoveZeroAt(1);
    EXPECT_EQ(zeros.NumZeros, 0);
    EXPECT_EQ(zeros.NumPoles, 1);
}

TEST(SystemRecord, DeleteZeroWorksOnZerosOnly)
{
    TSystem sys = WithRoots({{50, 100}, {50, 188}}, {{50, 100}, {50, 188}});
    // The point lies on the second entry; the first, its mirror image, goes with it.
    sys.DeleteZero(50, 188);
    EXPECT_EQ(sys.NumZeros, 0);
    EXPECT_EQ(sys.NumPoles, 2);
}

TEST(SystemRecord, EraseSystemKeepsThePositionsAndComputesTheEmptyResponses)
{
    TSystem sys = WithRoots({{10, 20}, {10, 268}, {30, 144}, {40, 144}}, {{70, 144}});
    sys.EraseSystem(1);
    EXPECT_EQ(sys.NumPoles, 0);
    EXPECT_EQ(sys.NumZeros, 0);
    // Only the counts are cleared, so the old positions can still be read.
    EXPECT_TRUE(sys.PolePos[0] == (TPoint{10, 20}));
    EXPECT_TRUE(sys.PolePos[3] == (TPoint{40, 144}));
    EXPECT_TRUE(sys.ZeroPos[0] == (TPoint{70, 144}));
    for (int i = 0; i < 128; ++i) {
        // With no poles or zeros left, both responses are 1 at all 128 points.
        EXPECT_EQ(sys.MagVector[i], 1.0f);
        EXPECT_EQ(sys.OutputVector[i], 1.0f);
    }
}

}  // namespace
