#include "app/phase_window.h"
#include "splane/splane.h"
#include "window_fixture.h"

#include <QAction>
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

}  // namespace
