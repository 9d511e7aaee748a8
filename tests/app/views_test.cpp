#include "app/phase_window.h"
#include "splane/splane.h"
#include "support/records.h"
#include "window_fixture.h"

#include <QAction>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Views = TWindowFixture;

TPhaseWindow* PhaseWindow(const TZentrixWindow& window)
{
    return window.findChild<TPhaseWindow*>();
}

// What the screen shows of a window once the pending paint requests are delivered.
QImage OnScreen(QWidget* window)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage();
}

// The menu item shows the window and hides it again; closing the window only hides it, and the
// check mark follows.
TEST_F(Views, PhasePlotFollowsItsMenuItem)
{
    QAction* item = window.MenuAction(CM_VIEWPHASE);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(PhaseWindow(window), nullptr) << "made only when asked for";
    item->trigger();
    TPhaseWindow* phase = PhaseWindow(window);
    ASSERT_NE(phase, nullptr);
    EXPECT_TRUE(phase->isVisible());
    EXPECT_EQ(phase->windowTitle(), "Phase - Zentrix");
    EXPECT_TRUE(item->isChecked());

    phase->close();
    EXPECT_FALSE(phase->isVisible());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(PhaseWindow(window), phase) << "closing keeps the window for the next time";

    item->trigger();
    EXPECT_TRUE(phase->isVisible());
    item->trigger();
    EXPECT_FALSE(phase->isVisible());
}

TEST_F(Views, ThePhasePlotRepaintsOnEveryUpdate)
{
    window.MenuAction(CM_VIEWPHASE)->trigger();
    TPhaseWindow* phase = PhaseWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(phase));
    const QImage before = OnScreen(phase);
    window.DoPole();
    window.SplaneWindow()->WMLButtonDown(108, 36);
    EXPECT_NE(OnScreen(phase), before);
}

// The plot keeps each system's phase until the system changes: a slot recalled again with
// another system shows the new one.
TEST_F(Views, ThePhasePlotShowsASlotRecalledWithAnotherSystem)
{
    const TSystem first = WithRoots({{108, 36}, {108, 252}});
    const TSystem second = WithRoots({{72, 144}}, {{200, 144}});
    window.MenuAction(CM_VIEWPHASE)->trigger();
    TPhaseWindow* phase = PhaseWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(phase));
    Hold(first);
    window.DoStore(1);
    window.DoRecall(1);
    const QImage withFirst = OnScreen(phase);

    Hold(second);
    window.DoStore(1);
    Hold(first);
    window.DoRecall(1);
    const QImage withSecond = OnScreen(phase);
    EXPECT_NE(withSecond, withFirst);

    window.DoClear(1);
    window.DoRecall(1);
    EXPECT_EQ(OnScreen(phase), withSecond);
}

// The plot covers its place itself, its window's background left unpainted under it: on
// screen it is the plot painted whole, with a slot over the current system.
TEST_F(Views, ThePhasePlotOnScreenIsThePlotPaintedWhole)
{
    window.MenuAction(CM_VIEWPHASE)->trigger();
    TPhaseWindow* phase = PhaseWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(phase));
    Hold(WithRoots({{108, 36}, {108, 252}}));
    window.DoStore(1);
    window.DoRecall(1);
    Hold(WithRoots({{100, 100}, {100, 188}}, {{200, 144}}));
    const QWidget* plot = phase->findChild<QWidget*>(QStringLiteral("plot"));
    ASSERT_NE(plot, nullptr);
    const QImage shown = OnScreen(phase)
                             .copy(QRect(plot->mapTo(phase, QPoint(0, 0)), plot->size()))
                             .convertToFormat(QImage::Format_RGB32);
    QImage whole(plot->size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&whole);
        PaintPhasePlot(painter, plot->rect(), window.State(), phase->View());
    }
    EXPECT_EQ(shown, whole.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
