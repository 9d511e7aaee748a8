/*
 * Tests the root locus in both layouts on one system whose branches can be worked out by hand. The
 * view item must draw it, be remembered by a new window and bring up the gain field in the
 * resizable layout. Pointer moves then check that a place on a branch is read as a gain and a
 * closed-loop pole.
 */
#include "app/gain_field.h"
#include "app/layout.h"
#include "app/readouts.h"
#include "charts/plane_chart.h"
#include "resources/palette.h"
#include "splane/splane.h"
#include "support/pixels.h"
#include "window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// G = 1 / ((s + 0.25)(s + 1.25)) with K = 0.8125: the branches leave the real axis along
// σ = -0.75, the pane's column 90, and the closed loop's poles are -0.75 ± sqrt(K - 0.25) j.
class Locus : public TWindowFixture {
protected:
    void SetUp() override
    {
        TWindowFixture::SetUp();
        document.EditExact(QStringLiteral("Set up"), {0.8125, {-0.25, -1.25}, {}});
        window.show();
        // The tests move the pointer over the pane, which needs a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Counts the pixels of exactly the locus colour in the whole pane, after conversion to a
    // format whose values compare directly with it.
    int LocusPixels()
    {
        const QImage pane =
            window.SplaneWindow()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return CountIn(pane, kLocusColor.rgb(), 0, pane.width() - 1, 0, pane.height() - 1);
    }
};

TEST_F(Locus, TheViewItemShowsItAndIsRememberedForTheNextRun)
{
    QAction* item = window.MenuAction(CM_VIEWLOCUS);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(LocusPixels(), 0);
    item->trigger();
    EXPECT_TRUE(state.Loop.locus);
    EXPECT_GT(LocusPixels(), 100);
    // Built while the first window is still open, so the setting must be stored when the item is
    // triggered, not at closing.
    TZentrixWindow next;
    EXPECT_TRUE(next.MenuAction(CM_VIEWLOCUS)->isChecked());
    EXPECT_TRUE(next.State().Loop.locus);
    item->trigger();
    EXPECT_FALSE(state.Loop.locus);
    EXPECT_EQ(LocusPixels(), 0);
}

// Row 120 is ω = 1/3 on the branch: K = 0.25 + 1/9 there.
TEST_F(Locus, TheReadoutOverABranchGivesTheGainAndTheClosedLoopPole)
{
    window.MenuAction(CM_VIEWLOCUS)->trigger();
    window.MenuAction(CM_VIEWREADOUTS)->trigger();
    const auto text = [this] { return window.findChild<TReadouts*>()->Text(); };
    // Column 91 is one beside the branch at 90 and still reads as the branch: ω = (144 - 120) / 72
    // = 1/3, K = 0.3611, ωn = sqrt(0.5625 + 0.1111) = 0.821. Ten columns away, only the plain s is
    // given.
    QTest::mouseMove(window.SplaneWindow(), QPoint(91, 120));
    EXPECT_TRUE(text().startsWith(
        QStringLiteral("K 0.3611  closed-loop pole -0.750 ± 0.333j  ζ 0.914  ωn 0.821 rad/s")))
        << text().toStdString();
    QTest::mouseMove(window.SplaneWindow(), QPoint(100, 120));
    EXPECT_TRUE(text().startsWith(QStringLiteral("s = "))) << text().toStdString();
}

TEST_F(Locus, TheResizableLayoutGivesKBesideTheLocusAndReadsTheLocusOnItsChart)
{
    window.MenuAction(CM_VIEWLAYOUTRESIZABLE)->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.ResizableShown());
    TGainField& gain = window.ResizableClient()->Gain();
    EXPECT_FALSE(gain.isVisible());
    window.MenuAction(CM_VIEWLOCUS)->trigger();
    EXPECT_TRUE(gain.isVisible());
    EXPECT_EQ(gain.Field().text(), QStringLiteral("0.8125"));
    gain.Field().selectAll();
    QTest::keyClicks(&gain.Field(), QStringLiteral("1.25"));
    QTest::keyClick(&gain.Field(), Qt::Key_Return);
    EXPECT_EQ(document.Exact().gain, 1.25);
    EXPECT_EQ(document.History().undoText(), QStringLiteral("Set gain"));

    // At K = 1.25 the squares are at -0.75 ± 1j.
    window.MenuAction(CM_VIEWREADOUTS)->trigger();
    TPlaneChart& plane = window.ResizableClient()->Plane();
    const TScreenPoint at = plane.Map().ToScreen({-0.75, 1});
    // Cutting to whole pixels misses the exact point slightly, so only the leading digits of K and
    // of the imaginary part are compared.
    QTest::mouseMove(&plane, QPoint(int(at.x), int(at.y)));
    const QString text = window.findChild<TReadouts*>()->Text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("K 1.2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("closed-loop pole -0.750 ± 1.0")))
        << text.toStdString();
}

}  // namespace
