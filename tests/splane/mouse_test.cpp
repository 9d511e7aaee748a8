/*
 * Drives the pane with presses and releases and checks the record, the mode, the cursors and the
 * pixels. A press on a root takes it out of the record and blanks its glyph; the release puts it
 * down at the pointer, or deletes it outside the square, and reports the update. An armed
 * placement is used up by one click. When the release is lost to another window, a popup or
 * another widget, the record from before the press must come back with no update.
 */
#include "pane.h"

#include "platform/resource.h"

#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The pane shown in its parent, driven by real mouse events.
class SplaneMouse : public testing::Test {
protected:
    // Screen grabs need a window that is really on show. If it does not appear, the failed ASSERT
    // keeps the test body from running.
    void SetUp() override
    {
        rig.parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&rig.parent));
    }

    void Hold(TSystem current)
    {
        rig.Set(current);
        rig.pane.update();
        Settle();
    }

    // QTest takes a null point for the widget's centre: never press or release at (0, 0).
    void Press(int x, int y) { QTest::mousePress(&rig.pane, Qt::LeftButton, {}, QPoint(x, y)); }
    void Release(int x, int y) { QTest::mouseRelease(&rig.pane, Qt::LeftButton, {}, QPoint(x, y)); }
    void Click(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }

    // Delivers the pending paint requests, so the screen shows every update made so far.
    static void Settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Grabs the pane's part of the parent window from the screen, so a test sees what was really
    // painted and not a fresh render of the widget. QImage's equality takes in the format, hence
    // the conversion.
    QImage OnScreen()
    {
        Settle();
        const QRect place = rig.pane.geometry();
        return rig.parent.screen()
            ->grabWindow(rig.parent.winId(), place.x(), place.y(), place.width(), place.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // A bitmap cursor carries no resource name, so it is compared by hot spot and image with one
    // loaded under that name.
    bool CursorIs(const QCursor& cursor, const char* name)
    {
        const QCursor expected = LoadCursor(QString::fromLatin1(name));
        return cursor.shape() == Qt::BitmapCursor && cursor.hotSpot() == expected.hotSpot() &&
               cursor.pixmap().toImage() == expected.pixmap().toImage();
    }

    TPaneRig rig{TSystem()};
};

const TSystem kPair = WithRoots({{100, 60}, {100, 228}});

TEST_F(SplaneMouse, PaneStandsAtItsPlaceAndShowsThePaintedState)
{
    TSystem current = WithRoots({{100, 60}, {100, 228}, {20, 144}}, {{200, 200}, {200, 88}});
    const TSystem slot = WithRoots({{30, 30}}, {{250, 144}});
    rig.document.Recall(1, &slot);
    Hold(current);

    EXPECT_EQ(rig.pane.geometry(), QRect(7, 25, 288, 288));
    EXPECT_EQ(Mode(rig.pane), 0);
    EXPECT_EQ(rig.pane.Dragging(), 0);
    EXPECT_EQ(OnScreen(), PaintPane(rig.state));
}

struct TPlaceCase {
    const char* name;
    bool pole;
    QPoint click;
    std::vector<TPoint> roots;  // of the kind placed
};

void PrintTo(const TPlaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplanePlace : public SplaneMouse, public testing::WithParamInterface<TPlaceCase> {};

TEST_P(SplanePlace, OneClickPlacesThenTheNextPicksUp)
{
    const TPlaceCase& c = GetParam();
    c.pole ? rig.pane.DoPole() : rig.pane.DoZero();
    Click(c.click.x(), c.click.y());

    const TSystem& system = rig.state.System[0];
    EXPECT_EQ(c.pole ? Poles(system) : Zeros(system), c.roots);
    EXPECT_EQ(c.pole ? system.NumZeros : system.NumPoles, 0);
    EXPECT_EQ(Mode(rig.pane), 0);
    EXPECT_EQ(rig.updates, 1);
    EXPECT_EQ(OnScreen(), PaintPane(rig.state));

    // Not armed any more: a click on the new root picks it up and drops it in its place.
    Click(c.roots[0].x, c.roots[0].y);
    EXPECT_EQ(c.pole ? Poles(system) : Zeros(system), c.roots);
    // The second update is the drop, which is reported although the roots ended where they were.
    EXPECT_EQ(rig.updates, 2);
}

// Rows 149 and 140 lie 5 and 4 from the axis, near enough to snap to row 144 as one real root.
// Rows 60 and 200 give pairs: the mirror of 200 is 288 - 200 = 88.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplanePlace,
    testing::Values(TPlaceCase{"PolePair", true, {100, 60}, {{100, 60}, {100, 228}}},
                    TPlaceCase{"RealPole", true, {100, 149}, {{100, 144}}},
                    TPlaceCase{"ZeroPair", false, {50, 200}, {{50, 200}, {50, 88}}},
                    TPlaceCase{"RealZero", false, {250, 140}, {{250, 144}}}),
    TCaseName());

TEST_F(SplaneMouse, DraggingMovesThePairAndTheUpdateComesAtTheRelease)
{
    Hold(WithRoots({{100, 60}, {100, 228}}, {{200, 144}}));
    // Copied out, because the release recomputes the array inside the record.
    const std::vector<float> magnitude(std::begin(rig.state.System[0].MagVector),
                                       std::end(rig.state.System[0].MagVector));

    Press(101, 61);
    EXPECT_EQ(rig.pane.Dragging(), 1);
    EXPECT_TRUE(Poles(rig.state.System[0]).empty());
    EXPECT_EQ(rig.updates, 0);
    EXPECT_TRUE(
        std::equal(magnitude.begin(), magnitude.end(), std::begin(rig.state.System[0].MagVector)))
        << "the plots must still show the system before the press";

    Release(150, 100);
    // The root lands on the release point itself, with no allowance for the press having been a
    // pixel off: (150, 100), not (149, 99).
    EXPECT_EQ(Poles(rig.state.System[0]), (std::vector<TPoint>{{150, 100}, {150, 188}}));
    EXPECT_EQ(Zeros(rig.state.System[0]), (std::vector<TPoint>{{200, 144}}));
    EXPECT_EQ(rig.pane.Dragging(), 0);
    EXPECT_EQ(rig.updates, 1);
    EXPECT_FALSE(
        std::equal(magnitude.begin(), magnitude.end(), std::begin(rig.state.System[0].MagVector)));
}

TEST_F(SplaneMouse, ClickBesideARootMovesItAndItsConjugate)
{
    Hold(kPair);
    // The press is two pixels off the root each way. Letting go there moves the root to (102, 62)
    // and its mirror to 288 - 62 = 226.
    Click(102, 62);
    EXPECT_EQ(Poles(rig.state.System[0]), (std::vector<TPoint>{{102, 62}, {102, 226}}));
    EXPECT_EQ(rig.updates, 1);
}

TEST_F(SplaneMouse, PoleWinsOverAZeroInReach)
{
    Hold(WithRoots({{100, 60}, {100, 228}}, {{102, 62}, {102, 226}}));
    // (101, 61) is equally far from the pole and the zero, so distance cannot decide. Mode 1 goes
    // with a pole in hand.
    Press(101, 61);
    EXPECT_EQ(Mode(rig.pane), 1);
    EXPECT_TRUE(Poles(rig.state.System[0]).empty());
    EXPECT_EQ(Zeros(rig.state.System[0]), (std::vector<TPoint>{{102, 62}, {102, 226}}));
    // A pick-up sets an application-wide cursor, which the release takes down before the next
    // test.
    Release(101, 61);
}

TEST_F(SplaneMouse, PressAndReleaseOnEmptySpaceChangeNothing)
{
    Hold(kPair);
    const TSystem before = rig.state.System[0];
    Click(200, 200);
    EXPECT_TRUE(SameRecord(rig.state.System[0], before));
    EXPECT_EQ(rig.updates, 0);
}

struct TDropCase {
    const char* name;
    QPoint release;
    std::vector<TPoint> poles;
};

void PrintTo(const TDropCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplaneDrop : public SplaneMouse, public testing::WithParamInterface<TDropCase> {};

// The pane keeps the mouse from press to release, so the release may lie outside it.
TEST_P(SplaneDrop, KeepsInsideTheSquareAndDeletesOutside)
{
    const TDropCase& c = GetParam();
    Hold(kPair);
    Press(100, 60);
    Release(c.release.x(), c.release.y());
    EXPECT_EQ(Poles(rig.state.System[0]), c.poles);
    EXPECT_EQ(Mode(rig.pane), 0);
    EXPECT_EQ(rig.updates, 1);
}

// The square takes in 0 to 288, one more than the pane's last pixel 287, and rows 0 and 288 mirror
// each other. The values -1 and 289 are the first ones outside, where the pair is deleted.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplaneDrop,
    testing::Values(TDropCase{"RightEdge288", {288, 100}, {{288, 100}, {288, 188}}},
                    TDropCase{"BottomEdge288", {100, 288}, {{100, 288}, {100, 0}}},
                    TDropCase{"LeftEdge0", {0, 10}, {{0, 10}, {0, 278}}},
                    TDropCase{"LeftOfThePane", {-1, 100}, {}},
                    TDropCase{"RightOfThePane", {289, 100}, {}},
                    TDropCase{"AboveThePane", {100, -1}, {}},
                    TDropCase{"BelowThePane", {100, 289}, {}},
                    TDropCase{"OutsideTheMainWindow", {-200, -100}, {}}),
    TCaseName());

TEST_F(SplaneMouse, PickUpBlanksTheGlyphAtOnceAndTheConjugateStaysUntilTheRelease)
{
    Hold(kPair);
    const QImage before = PaintPane(rig.state);

    Press(100, 60);
    const QImage picture = rig.pane.Picture();
    EXPECT_EQ(CountInGlyphBox(picture, kBlack, 100, 60), 0);
    // 108 is the number of black pixels in a whole pole glyph. The conjugate is still drawn
    // although the press has already taken it out of the record.
    EXPECT_EQ(CountInGlyphBox(picture, kBlack, 100, 228), 108);
    // Only the square the four shifted copies cover changes.
    int changedOutside = 0;
    for (int y = 0; y < kPlaneSize; ++y) {
        for (int x = 0; x < kPlaneSize; ++x) {
            // The square is 24 by 24 about the root: columns 100 - 12 to 100 + 11 and rows 60 - 12
            // to 60 + 11.
            const bool inSquare = x >= 88 && x <= 111 && y >= 48 && y <= 71;
            changedOutside += !inSquare && Pixel(picture, x, y) != Pixel(before, x, y);
        }
    }
    EXPECT_EQ(changedOutside, 0);
    const QImage screen = OnScreen();
    EXPECT_EQ(screen, picture);
    EXPECT_EQ(CountInGlyphBox(screen, kBlack, 100, 228), 108);

    Release(100, 60);
    const QImage after = OnScreen();
    EXPECT_EQ(after, before);
}

struct TBlankCase {
    const char* name;
    bool pole;
    int mostLeft;  // glyph pixels that survive a press up to 3 pixels beside the root
};

void PrintTo(const TBlankCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplaneBlank : public testing::TestWithParam<TBlankCase> {};

// Tries all 49 presses up to three pixels from the root each way and keeps the worst count. The
// handlers are called directly, so the window need not be shown.
TEST_P(SplaneBlank, LeavesFewPixelsOfTheGlyphUnderAnyPressInReach)
{
    const TBlankCase& c = GetParam();
    TPaneRig rig{TSystem()};
    const TPoint root{100, 60};
    int most = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            rig.Set(c.pole ? WithRoots({root}) : WithRoots({}, {root}));
            rig.pane.WMLButtonDown(int16_t(root.x + dx), int16_t(root.y + dy));
            ASSERT_EQ(rig.pane.Dragging(), 1);
            const int left = CountInGlyphBox(rig.pane.Picture(), kBlack, root.x, root.y);
            // A press on the root itself must blank the whole glyph; one beside it may leave
            // pixels, up to the limit for the kind.
            if (dx == 0 && dy == 0) {
                EXPECT_EQ(left, 0);
            }
            most = std::max(most, left);
            // (-1, -1) is outside the square, so this ends the drag and deletes the root, which is
            // why each try sets the record anew.
            rig.pane.WMButtonUp(-1, -1);
        }
    }
    EXPECT_LE(most, c.mostLeft);
    // Some press beside the root leaves pixels, which shows that the count does see the glyph.
    EXPECT_GT(most, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplaneBlank,
                         testing::Values(TBlankCase{"Cross", true, 10},
                                         TBlankCase{"Ring", false, 30}),
                         TCaseName());

struct TCapacityCase {
    const char* name;
    TSystem record;
    // Close to the axis as well as to the root, so that the pick-up frees a single entry.
    QPoint press;
};

void PrintTo(const TCapacityCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplaneCapacity : public SplaneMouse, public testing::WithParamInterface<TCapacityCase> {};

// Seven left after the pick-up and a drop off the axis: the pair would need a ninth entry.
TEST_P(SplaneCapacity, DropThatDoesNotFitPutsTheRecordBack)
{
    const TCapacityCase& c = GetParam();
    Hold(c.record);
    const TSystem before = rig.state.System[0];

    Press(c.press.x(), c.press.y());
    ASSERT_EQ(rig.pane.Dragging(), 1);
    // (250, 60) is off the axis and needs two entries where one is free: 7 + 2 = 9 against room
    // for 8.
    Release(250, 60);

    EXPECT_TRUE(SameRecord(rig.state.System[0], before));
    EXPECT_EQ(Mode(rig.pane), 0);
    EXPECT_EQ(rig.pane.Dragging(), 0);
    // The failed drop still reports an update, unlike a cancelled move.
    EXPECT_EQ(rig.updates, 1);
    EXPECT_EQ(OnScreen(), PaintPane(rig.state));
}

// Each record holds eight roots of one kind. In the second, the press at (50, 147) is 3 rows from
// the root at row 150 and 3 from the axis: that one entry is taken and its partner at row 138
// stays.
const TCapacityCase kCapacityCases[] = {
    {"RealPole",
     WithRoots({{60, 100},
                {60, 188},
                {20, 144},
                {40, 144},
                {80, 144},
                {100, 144},
                {120, 144},
                {160, 144}}),
     {40, 144}},
    {"PairMemberTakenNearTheAxis",
     WithRoots({{50, 138},
                {50, 150},
                {100, 144},
                {120, 144},
                {140, 144},
                {160, 144},
                {180, 144},
                {200, 144}}),
     {50, 147}},
    {"RealZero",
     WithRoots({}, {{20, 144},
                    {40, 144},
                    {60, 144},
                    {80, 144},
                    {100, 144},
                    {120, 144},
                    {160, 144},
                    {180, 144}}),
     {120, 145}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SplaneCapacity, testing::ValuesIn(kCapacityCases), TCaseName());

struct TLostCase {
    const char* name;
    std::function<void(TPaneRig&)> lose;
};

void PrintTo(const TLostCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplaneLostRelease : public SplaneMouse, public testing::WithParamInterface<TLostCase> {};

TEST_P(SplaneLostRelease, CancelsTheMove)
{
    Hold(WithRoots({{100, 60}, {100, 228}}, {{200, 144}}));
    const TSystem before = rig.state.System[0];
    Press(100, 60);
    ASSERT_EQ(rig.pane.Dragging(), 1);

    // An ASSERT that fails inside the function ends the function and not this test, so the checks
    // below still run.
    GetParam().lose(rig);

    EXPECT_TRUE(SameRecord(rig.state.System[0], before));
    EXPECT_EQ(Mode(rig.pane), 0);
    EXPECT_EQ(rig.pane.Dragging(), 0);
    EXPECT_EQ(rig.pane.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(rig.updates, 0);
    EXPECT_EQ(OnScreen(), PaintPane(rig.state));

    Release(150, 100);  // should it come after all, it finds the pane idle
    EXPECT_TRUE(SameRecord(rig.state.System[0], before));
    EXPECT_EQ(rig.updates, 0);
}

// The first case sends the event by hand, the others bring the loss about with real widgets. Those
// live only inside the function and are destroyed before the checks run.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplaneLostRelease,
    testing::Values(TLostCase{"WindowDeactivated",
                              [](TPaneRig& rig) {
                                  QEvent deactivate(QEvent::WindowDeactivate);
                                  QCoreApplication::sendEvent(&rig.pane, &deactivate);
                              }},
                    TLostCase{"AnotherWindowActivated",
                              [](TPaneRig&) {
                                  QWidget other;
                                  other.resize(100, 100);
                                  other.show();
                                  other.activateWindow();
                                  // Waits for the activation, since showing a window and
                                  // activating it are requests that may take effect later.
                                  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
                              }},
                    TLostCase{"PopupShown",
                              [](TPaneRig& rig) {
                                  QWidget popup(&rig.parent, Qt::Popup);
                                  popup.resize(50, 50);
                                  popup.show();
                              }},
                    TLostCase{"ReleaseTakenByAnotherWidget",
                              [](TPaneRig& rig) {
                                  QWidget other(&rig.parent);
                                  other.setGeometry(400, 400, 50, 50);
                                  other.show();
                                  QTest::mouseRelease(&other, Qt::LeftButton, {}, QPoint(5, 5));
                              }}),
    TCaseName());

TEST_F(SplaneMouse, CursorsFollowTheEdit)
{
    Hold(WithRoots({}, {{200, 144}}));

    rig.pane.DoPole();
    EXPECT_TRUE(CursorIs(rig.pane.cursor(), "POLE_CURSOR"));
    EXPECT_TRUE(CursorIs(rig.pane.PaneCursor(), "POLE_CURSOR"));
    EXPECT_EQ(rig.pane.cursor().hotSpot(), QPoint(16, 16));
    // Arming the other kind replaces the armed one, with no click in between.
    rig.pane.DoZero();
    EXPECT_TRUE(CursorIs(rig.pane.cursor(), "ZERO_CURSOR"));
    Click(50, 50);
    EXPECT_EQ(rig.pane.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(rig.pane.PaneCursor().shape(), Qt::ArrowCursor);

    // The pick-up cursor is shown wherever the pointer goes; the pane's own stays the arrow.
    Press(200, 144);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(CursorIs(*QGuiApplication::overrideCursor(), "ZERO_CURSOR"));
    EXPECT_EQ(rig.pane.cursor().shape(), Qt::ArrowCursor);
    // Column -20 is outside the square, so the zero is deleted, and the override cursor must go
    // after a deletion too.
    Release(-20, 144);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(rig.pane.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
