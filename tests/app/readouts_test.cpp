/*
 * Checks the text and the marks that follow the pointer over the three panes, and the status line
 * that lays the text out. The window cases switch the readouts on, move a simulated mouse or call
 * a window command, and then read the whole text from TReadouts, compare screen pixels, or ask
 * TStatusLine for its placed pieces. The layout function is also called by itself. Expected plane
 * positions follow from a scale of 72 pixels per unit with the origin at (144, 144).
 */
#include "app/readouts.h"
#include "app/status_line.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "splane/splane.h"
#include "support/records.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

class Readouts : public TShownWindowFixture {
protected:
    // The action is a toggle, so a second call in the same case would switch the readouts off
    // again.
    void TurnOn() { window.MenuAction(CM_VIEWREADOUTS)->trigger(); }

    QString StatusText() { return window.findChild<TReadouts*>()->Text(); }

    // Grabs what the screen shows of one widget, overlays included. The widget's corner is mapped
    // into its top-level window because the grab takes that window's coordinates, and one fixed
    // format lets the pictures be compared pixel by pixel.
    static QImage OnScreen(QWidget* widget)
    {
        // Pending repaints have to be handled before the grab, or it would show the state before
        // the last mouse move.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QRect place(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
        return widget->screen()
            ->grabWindow(widget->window()->winId(), place.x(), place.y(), place.width(),
                         place.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The cases rely on this order by index: 0 is the s-plane, 1 the magnitude pane, 2 the
    // response pane.
    std::vector<QImage> Panes()
    {
        return {OnScreen(window.SplaneWindow()), OnScreen(window.Scope1Window()),
                OnScreen(window.Scope2Window())};
    }
};

TEST_F(Readouts, OffAtFirstThenAStatusBarThatLeavesTheClientAlone)
{
    EXPECT_FALSE(window.MenuAction(CM_VIEWREADOUTS)->isChecked());
    EXPECT_EQ(window.findChild<QStatusBar*>(), nullptr);
    // Noted before the switch: the bar has to add its height to the window instead of taking it
    // from the panes.
    const QSize before = window.size();
    const QRect plane = window.SplaneWindow()->geometry();
    TurnOn();
    QCoreApplication::processEvents();
    ASSERT_NE(window.findChild<QStatusBar*>(), nullptr);
    EXPECT_GT(window.height(), before.height());
    EXPECT_EQ(window.width(), before.width());
    EXPECT_EQ(window.SplaneWindow()->geometry(), plane);
    EXPECT_EQ(StatusText(), "stable");
}

TEST_F(Readouts, ThePointerOverEachPaneIsReadOut)
{
    TurnOn();
    // Column 108 is (108 - 144) / 72 = -0.5 and row 252 is 1.5 away from the axis, so ζ = 0.5 /
    // sqrt(0.25 + 2.25) = 0.316. Column 36 is -1.5, where no root lies, and the position and the
    // counts are read out instead. In the response pane column 195 is sample 64: 195 / 3.046875 *
    // 0.078125 = 5 s.
    const struct {
        QWidget* pane;
        QPoint at;
        QString begins;
    } cases[] = {
        {window.SplaneWindow(), {108, 252}, "pole -0.500 ± 1.500j  ζ 0.316"},
        {window.SplaneWindow(), {36, 144}, "s = -1.500 + 0.000j    poles 2/8  zeros 1/8"},
        {window.Scope1Window(), {0, 80}, "ω 0.100 rad/s (0.0159 Hz)   |H| "},
        {window.Scope2Window(), {195, 80}, "t 5.000 s   y "},
    };
    for (const auto& c : cases) {
        QTest::mouseMove(c.pane, c.at);
        EXPECT_TRUE(StatusText().startsWith(c.begins)) << StatusText().toStdString();
        EXPECT_TRUE(StatusText().endsWith("stable")) << StatusText().toStdString();
    }
}

// Between the drawn samples the current system's value is the exact one for that time: for the
// step of 1/(s + 1) at column 196, t = 196 / 3.046875 * 0.078125 s and y = 1 - exp(-t).
TEST_F(Readouts, BetweenTheSamplesTheExactResponse)
{
    Hold(WithRoots({{72, 144}}));
    TurnOn();
    QTest::mouseMove(window.Scope2Window(), QPoint(196, 80));
    // Column 196 is sample 64.33, so t reads 5.026 and y 0.9934; the nearest sample would give
    // 5.000 and 0.9933.
    const double t = 196 / 3.046875 * 0.078125;
    EXPECT_TRUE(StatusText().startsWith(
        QStringLiteral("t %1 s   y %2").arg(t, 0, 'f', 3).arg(1 - std::exp(-t), 0, 'f', 4)))
        << StatusText().toStdString();
}

// A system the record cannot hold is read out as it is: 3 / (s + 1) between the samples
// 3 (1 - exp(-t)), and a pole beyond the plane makes it unstable though the pane cannot show it.
TEST_F(Readouts, AnExactSystemIsReadOutWithItsGainAndItsRootsBeyondThePlane)
{
    document.EditExact(QStringLiteral("Set up"), {3, {{-1, 0}}, {}});
    TurnOn();
    QTest::mouseMove(window.Scope2Window(), QPoint(200, 80));
    // Here t is 5.128 and y is 3 * 0.99407 = 2.9822; without the gain it would read 0.9941.
    const double t = 200 / 3.046875 * 0.078125;
    EXPECT_TRUE(StatusText().startsWith(
        QStringLiteral("t %1 s   y %2").arg(t, 0, 'f', 3).arg(3 * (1 - std::exp(-t)), 0, 'f', 4)))
        << StatusText().toStdString();

    document.EditExact(QStringLiteral("Set up"), {1, {{-1, 0}, {5, 0}}, {}});
    // The pointer rests where the pole at -1 lies. The pole at 5 would need column 144 + 5 * 72 =
    // 504, so the text has to tell of it.
    QTest::mouseMove(window.SplaneWindow(), QPoint(72, 144));
    EXPECT_TRUE(StatusText().startsWith(OutsidePlaneText(0))) << StatusText().toStdString();
    EXPECT_TRUE(StatusText().endsWith("unstable")) << StatusText().toStdString();
}

// Over the magnitude pane: a hairline at the column, the lines from jw to the roots in the
// s-plane; leaving the pane restores every pixel of the three panes.
TEST_F(Readouts, TheOverlaysComeAndGoWithThePointer)
{
    const std::vector<QImage> classic = Panes();
    TurnOn();
    EXPECT_EQ(Panes(), classic) << "nothing drawn before the pointer comes";

    const int column = 130;  // 1 rad/s
    QTest::mouseMove(window.Scope1Window(), QPoint(column, 60));
    const std::vector<QImage> hovered = Panes();
    // Changed pixels are split by column, so a line that strays even one pixel sideways is counted
    // in elsewhere and fails the case.
    int hairline = 0, elsewhere = 0;
    for (int y = 0; y < hovered[1].height(); ++y) {
        for (int x = 0; x < hovered[1].width(); ++x) {
            const bool changed = hovered[1].pixel(x, y) != classic[1].pixel(x, y);
            (x == column ? hairline : elsewhere) += changed;
        }
    }
    // Half the height is enough, as a hairline pixel that matches the colour beneath it does not
    // count as changed.
    EXPECT_GT(hairline, hovered[1].height() / 2);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_NE(hovered[0], classic[0]) << "the lines from jw to the roots";
    EXPECT_EQ(hovered[2], classic[2]);
    EXPECT_TRUE(StatusText().contains("∏|jω−z|")) << StatusText().toStdString();

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window.Scope1Window(), &leave);
    EXPECT_EQ(Panes(), classic);
}

// ω is read upwards: the point j·1 rad/s is marked above the real axis, where the s-plane
// readout says +1j.
TEST_F(Readouts, TheMarkOfAPositiveOmegaIsAboveTheAxis)
{
    TurnOn();
    QTest::mouseMove(window.SplaneWindow(), QPoint(144, 72));
    EXPECT_TRUE(StatusText().startsWith("s = 0.000 + 1.000j")) << StatusText().toStdString();
    QTest::mouseMove(window.Scope1Window(), QPoint(130, 60));  // 1 rad/s
    const QImage plane = Panes()[0];
    // Counts pixels of the mark's exact colour in a box 13 wide and 11 high around column 144, the
    // imaginary axis, so a mark a few pixels off the row is still found.
    auto marked = [&](int row) {
        int count = 0;
        for (int y = row - 5; y <= row + 5; ++y) {
            for (int x = 138; x <= 150; ++x)
                count += plane.pixel(x, y) == qRgb(0, 0, 192);
        }
        return count;
    };
    // Row 72 is +1j and row 216 its mirror point -1j, where a flipped sign would put the mark.
    EXPECT_GT(marked(144 - 72), 0);
    EXPECT_EQ(marked(144 + 72), 0);
}

// With every slot shown the values run on into a second line; the stability stays whole at
// the right of the first, and what does not fit is elided and kept in the tooltip.
TEST_F(Readouts, EveryReadoutKeepsItsStabilityInView)
{
    // A pole and a zero on the same spot, (216 - 144) / 72 = 1, bring out the long stability text,
    // which leaves the values less room.
    Hold(WithRoots({{216, 144}}, {{216, 144}}));
    for (int n = 1; n <= 4; ++n) {
        TSystem slot = WithRoots({{108, 36}, {108, 252}}, {{200, 144}});
        slot.CalcGetOutput(1);
        ShowSlot(n, slot);
    }
    TurnOn();
    auto* line = window.findChild<TStatusLine*>();
    ASSERT_NE(line, nullptr);
    const QString stability = "unstable: the pole at 1.000 is cancelled by a zero";
    const QFontMetrics metrics = line->fontMetrics();
    for (QWidget* pane : {static_cast<QWidget*>(window.Scope1Window()),
                          static_cast<QWidget*>(window.Scope2Window()),
                          static_cast<QWidget*>(window.SplaneWindow())}) {
        QTest::mouseMove(pane, QPoint(130, 60));
        const TStatusLayout layout = line->Placed();
        ASSERT_FALSE(layout.pieces.empty());
        // The stability comes first in the list although it stands at the right end of the first
        // line.
        const TPlacedPiece& last = layout.pieces.front();
        EXPECT_EQ(last.text, stability);
        const int lastRight = last.at.x() + metrics.horizontalAdvance(last.text);
        EXPECT_LE(lastRight, line->width());
        for (const TPlacedPiece& piece : layout.pieces) {
            const int right = piece.at.x() + metrics.horizontalAdvance(piece.text);
            EXPECT_LE(right, line->width()) << piece.text.toStdString();
            EXPECT_LE(piece.at.y() + metrics.descent(), line->height());
            // Pieces that share the stability's line must end before it starts; those on the other
            // line may run on beneath it.
            if (&piece != &last && piece.at.y() == last.at.y()) {
                EXPECT_LT(right, last.at.x()) << piece.text.toStdString();
            }
        }
        EXPECT_TRUE(StatusText().endsWith(stability));
        EXPECT_EQ(line->toolTip(), layout.whole ? QString() : StatusText());
    }
}

// The layout alone, at a width made from the texts' own advances.
TEST(StatusLayout, RunsOnIntoTheSecondLineAndKeepsTheStabilityWhole)
{
    const QFontMetrics metrics(QApplication::font());
    const QString a = "ω 1.000 rad/s", b = "   |H| 0.5000 (-6.02 dB)", slot = "   1: |H| 0.2500";
    // Wide enough for the three texts, but not with the stability beside them. That pushes the
    // last piece of "runs on" and the single long text of "too long for the first" to the second
    // line.
    const int width = metrics.horizontalAdvance(a + b + b) + 10;
    const TLine one = {{a, Qt::black}, {b, Qt::black}};
    const struct {
        const char* name;
        TLine values, slotValues;
        std::vector<int> lines;  // of each piece after the stability
        bool whole;
    } cases[] = {
        {"one line", one, {}, {0, 0}, true},
        {"the slots on the second", {{a, Qt::black}}, {{slot, Qt::red}}, {0, 1}, true},
        {"runs on", {{a, Qt::black}, {b, Qt::black}, {b, Qt::black}}, {}, {0, 0, 1}, true},
        {"too long for the first", {{a + b + b, Qt::black}}, {}, {1}, true},
        {"elided", one, TLine(12, {slot, Qt::red}), {}, false},
    };
    for (const auto& c : cases) {
        const TStatusLayout layout = LayOutStatus(c.values, c.slotValues, "stable", metrics, width);
        EXPECT_EQ(layout.whole, c.whole) << c.name;
        ASSERT_FALSE(layout.pieces.empty());
        EXPECT_EQ(layout.pieces[0].text, "stable") << c.name;
        const int firstBaseline = layout.pieces[0].at.y();
        // Piece 0 is the stability, so value k is piece k + 1, and its baseline tells which line
        // it is on. The elided case lists no lines and is held to the width and the whole flag.
        for (size_t k = 0; k < c.lines.size(); ++k) {
            ASSERT_LT(k + 1, layout.pieces.size()) << c.name;
            EXPECT_EQ(layout.pieces[k + 1].at.y() == firstBaseline ? 0 : 1, c.lines[k])
                << c.name << " " << k;
        }
        // Some texts begin with blanks that part them from a left neighbour. At the start of a
        // line those have to go, or the second line would look indented.
        const int lineStart = layout.pieces[1].at.x();
        for (const TPlacedPiece& piece : layout.pieces) {
            EXPECT_FALSE(piece.at.x() == lineStart && piece.text.startsWith(' ')) << c.name;
            EXPECT_LE(piece.at.x() + metrics.horizontalAdvance(piece.text), width) << c.name;
        }
    }
}

// A slot shown after a failed Recall holds no system: its readout says so instead of giving
// the values of its empty record.
TEST_F(Readouts, ASlotThatHoldsNoSystemSaysSo)
{
    TurnOn();
    // No slot file was stored in this case, so the Recall fails and still shows the slot.
    window.DoRecall(3);
    QTest::mouseMove(window.Scope1Window(), QPoint(100, 60));
    EXPECT_TRUE(StatusText().contains("slot 3: not loaded")) << StatusText().toStdString();
    EXPECT_FALSE(StatusText().contains("3: |H|")) << StatusText().toStdString();
}

// What the classic window keeps to itself is said in the status bar, until the pointer moves.
TEST_F(Readouts, RefusalsAndAMissingSlotAreSaid)
{
    TurnOn();
    const struct {
        const char* name;
        std::function<void()> act;
        QString says;
    } cases[] = {
        {"arming at seven",
         [&] {
             // All seven lie on row 144, the real axis, and count once each. One place of the
             // eight is left, and a pair needs two.
             Hold(WithRoots(
                 {{10, 144}, {20, 144}, {30, 144}, {40, 144}, {50, 144}, {60, 144}, {70, 144}}));
             window.DoPole();
         },
         "No room for another pole pair: 7 poles in use"},
        {"a drop with no room",
         [&] {
             Hold(WithRoots({{10, 144},
                             {20, 144},
                             {30, 144},
                             {40, 144},
                             {50, 144},
                             {60, 144},
                             {70, 144},
                             {80, 144}}));
             // Dragging the real pole at column 80 off the axis would turn it into a pair and
             // raise eight poles to nine.
             window.SplaneWindow()->WMLButtonDown(80, 144);
             window.SplaneWindow()->WMButtonUp(200, 60);
         },
         "No room for the conjugate pair: 8 poles in use"},
        {"a missing slot file", [&] { window.DoRecall(2); },
         QStringLiteral("Slot 2: ") + QDir(dir.path()).absoluteFilePath("2.dat") +
             ": No such file or directory"},
    };
    // Each case moves to a new column, 250, 260, then 270, so the pointer really moves and the
    // message has a reason to go.
    int x = 240;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_TRUE(StatusText().startsWith(c.says)) << StatusText().toStdString();
        QTest::mouseMove(window.SplaneWindow(), QPoint(x += 10, 250));
        EXPECT_FALSE(StatusText().startsWith(c.says)) << "gone once the pointer moves";
    }
}

}  // namespace
