/*
 * Drives the pane's pole and zero editing through its states and checks the mode, the drag flag,
 * the roots, the message boxes and the counted updates after one event. Enter brings a TPaneRig
 * into the start state; the test then clears what that recorded, sends the event and compares the
 * outcome with a table row. Two further suites force inconsistent modes through SetState and probe
 * the limit on the number of roots. Coordinates are pane pixels with the real axis at row 144, so
 * a complex root at row y has its conjugate at 288 - y.
 */
#include "pane.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Each state stands for an edit mode and a drag flag: Idle 0/0, PoleArmed 1/0, ZeroArmed 2/0,
// MovingPole 1/1, MovingZero 2/1. In the Moving states the picked-up root is out of the record
// until the move ends.
enum TState { Idle, PoleArmed, ZeroArmed, MovingPole, MovingZero };
// Pole and Zero stand for DoPole and DoZero, Press and Release for WMLButtonDown and WMButtonUp.
enum TEvent { Pole, Zero, Press, Release };
enum TRecord { Few, Full };

const char* const kPoleLimit = "Limit of number of poles exceeded";
const char* const kZeroLimit = "Limit of number of zeros exceeded";

// A conjugate pair: rows 144 - 44 and 144 + 44.
const std::vector<TPoint> kFewPoles = {{60, 100}, {60, 188}};
// On the real axis, so it stands alone, without a conjugate.
const std::vector<TPoint> kFewZeros = {{200, 144}};
// Eight of each, so that a pick-up still leaves seven.
const std::vector<TPoint> kFullPoles = {{60, 100}, {60, 188},  {20, 144},  {40, 144},
                                        {80, 144}, {100, 144}, {120, 144}, {160, 144}};
const std::vector<TPoint> kFullZeros = {{170, 144}, {180, 144}, {190, 144}, {200, 144},
                                        {210, 144}, {220, 144}, {230, 144}, {240, 144}};

TSystem FewRoots()
{
    return WithRoots(kFewPoles, kFewZeros);
}
TSystem FullRoots()
{
    return WithRoots(kFullPoles, kFullZeros);
}

// In the Few record the point is one pixel off the root in both directions, so a near miss has to
// pick up as well. In the Full record it is a real root, whose removal leaves seven, still enough
// to refuse arming; taking the complex pair would leave six, and arming would succeed. Called for
// the two Moving states only.
TPoint PickPoint(TState state, TRecord record)
{
    if (state == MovingPole)
        return record == Few ? TPoint{61, 101} : TPoint{20, 144};
    return record == Few ? TPoint{201, 143} : TPoint{170, 144};
}

void Enter(TPaneRig& rig, TState state, TRecord record)
{
    // Arming comes before the record is swapped: the rig starts with few roots, so the call
    // succeeds, while a full record would refuse it and the start state would not be reached.
    if (state == PoleArmed)
        rig.pane.DoPole();
    if (state == ZeroArmed)
        rig.pane.DoZero();
    rig.Set(record == Few ? FewRoots() : FullRoots());
    // A move starts from Idle, as an armed pane would place a root on this press instead of
    // picking one up.
    if (state == MovingPole || state == MovingZero) {
        const TPoint at = PickPoint(state, record);
        rig.pane.WMLButtonDown(at.x, at.y);
    }
}

struct TRoots {
    std::vector<TPoint> poles;
    std::vector<TPoint> zeros;
};

// One row: an event in a start state and what must hold afterwards. A refused button keeps the
// mode it found, so MovingPoleZeroAtLimit stays at 1, while MovingPoleZeroChangesTheKind goes to 2
// with the drag still on.
struct TTransitionCase {
    const char* name;
    TState start;
    TRecord record;
    TEvent event;
    TPoint at;  // of a press or release
    int16_t editMode;
    int16_t dragging;
    std::optional<TRoots> roots;  // none: the event leaves the record as it was
    // Null means that no message box may appear.
    const char* message;
    // RootsChanged announcements caused by the event alone; a pick-up is expected to cause none.
    int updates;
};

void PrintTo(const TTransitionCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplaneTransition : public testing::TestWithParam<TTransitionCase> {};

TEST_P(SplaneTransition, GivesTheExpectedStateRecordAndMessage)
{
    const TTransitionCase& c = GetParam();
    TPaneRig rig(FewRoots());
    Enter(rig, c.start, c.record);
    // A copy taken after Enter: for a Moving start it already lacks the picked-up root, so an
    // unchanged record there means that the root is still in hand.
    const TSystem before = rig.state.System[0];
    // Forgets what Enter caused, so that the checks below see the effects of the event only.
    rig.dialogs.messages.clear();
    rig.updates = 0;

    switch (c.event) {
    case Pole: rig.pane.DoPole(); break;
    case Zero: rig.pane.DoZero(); break;
    case Press: rig.pane.WMLButtonDown(c.at.x, c.at.y); break;
    case Release: rig.pane.WMButtonUp(c.at.x, c.at.y); break;
    }

    EXPECT_EQ(Mode(rig.pane), c.editMode);
    EXPECT_EQ(rig.pane.Dragging(), c.dragging);
    const TSystem& after = rig.state.System[0];
    // Where roots change, just their positions and order are compared; an untouched record must
    // also match in its computed vectors and scales.
    if (c.roots) {
        EXPECT_EQ(Poles(after), c.roots->poles);
        EXPECT_EQ(Zeros(after), c.roots->zeros);
    } else {
        EXPECT_TRUE(SameRecord(after, before));
    }
    if (c.message) {
        ExpectOneMessage(rig.dialogs, QString::fromLatin1(c.message));
        EXPECT_EQ(rig.dialogs.messages[0].owner, &rig.pane);
    } else {
        EXPECT_TRUE(rig.dialogs.messages.empty());
    }
    EXPECT_EQ(rig.updates, c.updates);
}

const auto kSame = std::nullopt;
const char* const kNone = nullptr;

// Records after the events that change one.
const TRoots kPairPickedUp{{}, kFewZeros};
// Also the end of a move released outside the pane, as at x = 289: the root stays deleted, and
// that counts as one update.
const TRoots kZeroPickedUp{kFewPoles, {}};
// The press at (61, 101) lands on the pole at (60, 100) and brings the conjugate along, so a
// second copy of the pair follows the first.
const TRoots kPairOnThePair{{{60, 100}, {60, 188}, {60, 100}, {60, 188}}, kFewZeros};
// The press stores nothing in the full table, yet it disarms the pane and counts as one update.
const TRoots kFullAsBefore{kFullPoles, kFullZeros};
// Pressed at row 146, two off the axis, the zero lands on row 144 and gets no conjugate.
const TRoots kZeroAdded{kFewPoles, {{200, 144}, {30, 144}}};
// A press during a move puts the root back where it came from, with no update counted.
const TRoots kFewAsBefore{kFewPoles, kFewZeros};
// Dropping one pole at (100, 50) takes its partner along, to row 288 - 50 = 238.
const TRoots kPairDropped{{{100, 50}, {100, 238}}, kFewZeros};
const TRoots kZeroDropped{kFewPoles, {{100, 144}}};

// clang-format off
const TTransitionCase kTransitions[] = {
    {"IdlePoleArms", Idle, Few, Pole, {}, 1, 0, kSame, kNone, 0},
    {"IdlePoleAtLimit", Idle, Full, Pole, {}, 0, 0, kSame, kPoleLimit, 0},
    {"IdleZeroArms", Idle, Few, Zero, {}, 2, 0, kSame, kNone, 0},
    {"IdleZeroAtLimit", Idle, Full, Zero, {}, 0, 0, kSame, kZeroLimit, 0},
    {"IdlePressOnPolePicksUpThePair", Idle, Few, Press, {61, 101}, 1, 1, kPairPickedUp, kNone, 0},
    {"IdlePressOnZeroPicksItUp", Idle, Few, Press, {201, 143}, 2, 1, kZeroPickedUp, kNone, 0},
    {"IdlePressOnEmptySpace", Idle, Few, Press, {250, 250}, 0, 0, kSame, kNone, 0},
    {"IdleRelease", Idle, Few, Release, {61, 101}, 0, 0, kSame, kNone, 0},

    {"PoleArmedPole", PoleArmed, Few, Pole, {}, 1, 0, kSame, kNone, 0},
    {"PoleArmedPoleAtLimit", PoleArmed, Full, Pole, {}, 1, 0, kSame, kPoleLimit, 0},
    {"PoleArmedZero", PoleArmed, Few, Zero, {}, 2, 0, kSame, kNone, 0},
    {"PoleArmedZeroAtLimit", PoleArmed, Full, Zero, {}, 1, 0, kSame, kZeroLimit, 0},
    {"PoleArmedPressPlacesOnTopNeverPicksUp", PoleArmed, Few, Press, {61, 101}, 0, 0,
     kPairOnThePair, kNone, 1},
    {"PoleArmedPressOnAFullTableStoresNothing", PoleArmed, Full, Press, {250, 60}, 0, 0,
     kFullAsBefore, kNone, 1},
    {"PoleArmedRelease", PoleArmed, Few, Release, {61, 101}, 1, 0, kSame, kNone, 0},

    {"ZeroArmedPole", ZeroArmed, Few, Pole, {}, 1, 0, kSame, kNone, 0},
    {"ZeroArmedPoleAtLimit", ZeroArmed, Full, Pole, {}, 2, 0, kSame, kPoleLimit, 0},
    {"ZeroArmedZero", ZeroArmed, Few, Zero, {}, 2, 0, kSame, kNone, 0},
    {"ZeroArmedZeroAtLimit", ZeroArmed, Full, Zero, {}, 2, 0, kSame, kZeroLimit, 0},
    {"ZeroArmedPressPlaces", ZeroArmed, Few, Press, {30, 146}, 0, 0, kZeroAdded, kNone, 1},
    {"ZeroArmedRelease", ZeroArmed, Few, Release, {30, 146}, 2, 0, kSame, kNone, 0},

    {"MovingPolePole", MovingPole, Few, Pole, {}, 1, 1, kSame, kNone, 0},
    {"MovingPolePoleAtLimit", MovingPole, Full, Pole, {}, 1, 1, kSame, kPoleLimit, 0},
    {"MovingPoleZeroChangesTheKind", MovingPole, Few, Zero, {}, 2, 1, kSame, kNone, 0},
    {"MovingPoleZeroAtLimit", MovingPole, Full, Zero, {}, 1, 1, kSame, kZeroLimit, 0},
    {"MovingPolePressMeansTheReleaseWasLost", MovingPole, Few, Press, {250, 250}, 0, 0,
     kFewAsBefore, kNone, 0},
    {"MovingPoleReleaseDrops", MovingPole, Few, Release, {100, 50}, 0, 0, kPairDropped, kNone, 1},
    {"MovingPoleReleaseOutsideDeletes", MovingPole, Few, Release, {-1, 50}, 0, 0, kPairPickedUp,
     kNone, 1},

    {"MovingZeroPoleChangesTheKind", MovingZero, Few, Pole, {}, 1, 1, kSame, kNone, 0},
    {"MovingZeroPoleAtLimit", MovingZero, Full, Pole, {}, 2, 1, kSame, kPoleLimit, 0},
    {"MovingZeroZero", MovingZero, Few, Zero, {}, 2, 1, kSame, kNone, 0},
    {"MovingZeroZeroAtLimit", MovingZero, Full, Zero, {}, 2, 1, kSame, kZeroLimit, 0},
    {"MovingZeroPressMeansTheReleaseWasLost", MovingZero, Few, Press, {250, 250}, 0, 0,
     kFewAsBefore, kNone, 0},
    {"MovingZeroReleaseDrops", MovingZero, Few, Release, {100, 146}, 0, 0, kZeroDropped, kNone, 1},
    {"MovingZeroReleaseOutsideDeletes", MovingZero, Few, Release, {289, 144}, 0, 0, kZeroPickedUp,
     kNone, 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, SplaneTransition, testing::ValuesIn(kTransitions), TCaseName());

// States the transitions never produce still end as the table says.
struct TFaultCase {
    const char* name;
    // Either a mode outside 0 to 2, or 0 together with a drag, a move of neither kind.
    int16_t editMode;
    int16_t dragging;
    TEvent event;
    const char* message;
    // A faulty press leaves the mode as it is; a faulty release resets it to 0 and counts one
    // update although the roots stay the same.
    int16_t editModeAfter;
    int updates;
};

void PrintTo(const TFaultCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplaneFault : public testing::TestWithParam<TFaultCase> {};

TEST_P(SplaneFault, IsReported)
{
    const TFaultCase& c = GetParam();
    TPaneRig rig(FewRoots());
    const TSystem before = rig.state.System[0];
    // Sets mode and drag flag directly, with no pick-up, so no root has left the record and it
    // must come out unchanged.
    rig.pane.SetState(static_cast<TEditMode>(c.editMode), c.dragging != 0);

    // At this point an idle pane would pick up the pole pair, so an unchanged record shows that
    // the bad mode stopped it.
    if (c.event == Press)
        rig.pane.WMLButtonDown(61, 101);
    else
        rig.pane.WMButtonUp(100, 50);

    ExpectOneMessage(rig.dialogs, QString::fromLatin1(c.message));
    EXPECT_EQ(Mode(rig.pane), c.editModeAfter);
    EXPECT_EQ(rig.pane.Dragging(), 0);
    EXPECT_TRUE(SameRecord(rig.state.System[0], before));
    EXPECT_EQ(rig.updates, c.updates);
}

const char* const kDownFault = "Internal Program Fault - module splane WM_LBUTTONDOWN";
const char* const kUpFault = "Internal Program Fault - module splane WM_LBUTTONUP";

INSTANTIATE_TEST_SUITE_P(
    Cases, SplaneFault,
    testing::Values(TFaultCase{"PressInModeThree", 3, 0, Press, kDownFault, 3, 0},
                    TFaultCase{"PressInModeMinusOne", -1, 0, Press, kDownFault, -1, 0},
                    TFaultCase{"ReleaseOfAMoveWhileIdle", 0, 1, Release, kUpFault, 0, 1},
                    TFaultCase{"ReleaseOfAMoveInModeSeven", 7, 1, Release, kUpFault, 0, 1}),
    TCaseName());

struct TLimitCase {
    const char* name;
    TEvent button;
    int count;
    bool arms;
};

void PrintTo(const TLimitCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplaneLimit : public testing::TestWithParam<TLimitCase> {};

// Seven in use refuse arming even for a real root that would fit; six leave room for a pair.
TEST_P(SplaneLimit, ArmingStopsAtSeven)
{
    const TLimitCase& c = GetParam();
    TSystem roots;
    for (int i = 0; i < c.count; ++i) {
        // Columns 20, 40 and so on up to 140 for seven, on the real axis, so that each root takes
        // one entry and count is exactly the number in use.
        const TPoint onAxis{int16_t(20 + 20 * i), 144};
        if (c.button == Pole)
            roots.PolePos[roots.NumPoles++] = onAxis;
        else
            roots.ZeroPos[roots.NumZeros++] = onAxis;
    }
    TPaneRig rig(roots);
    const bool pole = c.button == Pole;
    pole ? rig.pane.DoPole() : rig.pane.DoZero();

    if (!c.arms) {
        EXPECT_EQ(Mode(rig.pane), 0);
        ExpectOneMessage(rig.dialogs, QString::fromLatin1(pole ? kPoleLimit : kZeroLimit));
        return;
    }
    EXPECT_EQ(Mode(rig.pane), pole ? 1 : 2);
    EXPECT_TRUE(rig.dialogs.messages.empty());
    // Off the axis, so one press stores a conjugate pair: 6 + 2 = 8.
    rig.pane.WMLButtonDown(250, 60);
    const TSystem& after = rig.state.System[0];
    EXPECT_EQ(pole ? after.NumPoles : after.NumZeros, 8);
    EXPECT_EQ(rig.updates, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplaneLimit,
                         testing::Values(TLimitCase{"SixPolesArm", Pole, 6, true},
                                         TLimitCase{"SevenPolesRefuse", Pole, 7, false},
                                         TLimitCase{"SixZerosArm", Zero, 6, true},
                                         TLimitCase{"SevenZerosRefuse", Zero, 7, false}),
                         TCaseName());

}  // namespace
