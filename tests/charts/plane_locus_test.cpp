/*
 * Checks the root locus in two ways: painted straight into an image, and dragged by its squares on
 * a live chart. Both use one loop whose closed-loop poles have a simple formula, so a square's
 * height and the gain K determine each other. The drag tests start with the locus shown and a
 * recorded step count, then compare gain and history as the gesture proceeds.
 */
#include "charts/plane_paint.h"
#include "model/closed_loop.h"
#include "model/locus.h"
#include "plane_rig.h"
#include "resources/palette.h"
#include "support/pixels.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// G = 1 / ((s + 0.25)(s + 1.25)): its branches leave the real axis at K = 0.25 along
// σ = -0.75, where the closed loop's poles are -0.75 ± sqrt(K - 0.25) j.
TExactSystem Loop(double k)
{
    return {k, {-0.25, -1.25}, {}};
}
constexpr double kK = 0.8125;  // the squares at -0.75 ± 0.75j

const TPlaneMap kMap{ViewOfReach(2, 320, 320), 320, 320, 40, 10};

QImage Paint(const TZentrixState& state)
{
    QImage image(400, 360, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPlaneChart(painter, {QSizeF(400, 360), kMap, &state, nullptr, std::nullopt, {}});
    return image;
}

QPoint At(TComplex s)
{
    const TScreenPoint p = kMap.ToScreen(s);
    return QPoint(int(std::floor(p.x)), int(std::floor(p.y)));
}

bool Magenta(QRgb c)
{
    return qGreen(c) < 110 && qRed(c) > 110 && qBlue(c) > 110;
}

int MagentaPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += Magenta(Pixel(image, x, y));
    return count;
}

TEST(PlaneLocusPaint, TheBranchesAndTheSquaresShowOnlyWhileTheLocusIsOn)
{
    TZentrixState state;
    state.Exact[0] = Loop(kK);
    EXPECT_EQ(MagentaPixels(Paint(state)), 0);
    state.Loop.locus = true;
    const QImage image = Paint(state);
    const std::optional<TLocus> locus = RootLocus(Loop(1), {});
    ASSERT_TRUE(locus);
    for (const std::vector<TLocusPoint>& branch : locus->branches) {
        for (const TLocusPoint& point : branch) {
            // Points on or near the real axis are skipped, where the branches run along the axis
            // line, and so are those close to the view's edge at 2.
            if (std::abs(point.s.imag()) < 0.2 || std::abs(point.s.imag()) > 1.9)
                continue;
            const QPoint p = At(point.s);
            EXPECT_TRUE(Magenta(Pixel(image, p.x(), p.y()))) << "K " << point.k;
        }
    }
    for (const TComplex& s : ClosedLoopPoles(Loop(1), kK)) {
        const QPoint c = At(s);
        // Three by three pixels, all 9 in the exact colour: the square is filled at its centre,
        // not just outlined.
        EXPECT_EQ(CountIn(image, kLocusColor.rgb(), c.x() - 1, c.x() + 1, c.y() - 1, c.y() + 1), 9);
    }
}

class PlaneLocusDrag : public PlaneChartTest {
protected:
    void SetUp() override
    {
        PlaneChartTest::SetUp();
        Hold(Loop(kK));
        TLoopView loop;
        loop.locus = true;
        document.SetLoopView(loop);
        // Taken last, so that steps made by the set-up do not count in the tests.
        steps = document.History().count();
    }
    // Read from the state, which already follows a drag that has not been released.
    double Gain() const { return document.State().Exact[0].gain; }
    // |1 + K·G(s)| at each square.
    void ExpectSquaresOnTheLocus() const
    {
        const double k = Gain();
        for (const TComplex& s : ClosedLoopPoles(Loop(1), k))
            EXPECT_LE(std::abs(1.0 + k / ((s + 0.25) * (s + 1.25))), 1e-9) << "K " << k;
    }
    int steps = 0;
};

TEST_F(PlaneLocusDrag, ASquareSlidesAlongItsBranchAndTheReleaseSetsTheGain)
{
    Press(PixelOf({-0.75, 0.75}));
    EXPECT_TRUE(chart.SquareHeld());
    // The branch is vertical here, so the expected gain uses only the pointer's height: at 1.2 it
    // is about 0.25 + 1.44 = 1.69, although the pointer is 0.05 to the right of the branch.
    const QPoint to = PixelOf({-0.7, 1.2});
    MoveTo(to);
    const double expected =
        0.25 + std::pow(chart.Map().ToValue({to.x() + 0.0, to.y() + 0.0}).imag(), 2);
    EXPECT_NEAR(Gain(), expected, 0.02 * expected);
    ExpectSquaresOnTheLocus();
    EXPECT_EQ(document.History().count(), steps);
    Release(to);
    EXPECT_FALSE(chart.SquareHeld());
    EXPECT_NEAR(document.Exact().gain, expected, 0.02 * expected);
    EXPECT_EQ(document.History().count(), steps + 1);
    EXPECT_EQ(LastStep(), QStringLiteral("Set gain"));
}

TEST_F(PlaneLocusDrag, EscapePutsTheGainBack)
{
    Press(PixelOf({-0.75, -0.75}));
    // At height 1.5 the gain is about 0.25 + 2.25 = 2.5. Escape drops it, and the release that
    // follows must not bring it back as a step.
    MoveTo(PixelOf({-0.75, -1.5}));
    EXPECT_GT(Gain(), kK);
    QTest::keyClick(&chart, Qt::Key_Escape);
    EXPECT_EQ(Gain(), kK);
    Release(PixelOf({-0.75, -1.5}));
    EXPECT_EQ(document.Exact().gain, kK);
    EXPECT_EQ(document.History().count(), steps);
}

TEST_F(PlaneLocusDrag, MovingAnOpenLoopPoleKeepsTheGainAndTheArrowsStepIt)
{
    Drag(PixelOf({-0.25, 0}), PixelOf({-0.5, 0}));
    EXPECT_EQ(LastStep(), QStringLiteral("Move Pole"));
    EXPECT_EQ(document.Exact().gain, kK);
    QTest::keyClick(&chart, Qt::Key_Up);
    // Up multiplies the gain by 1.1, to 0.89375; Shift with Down then halves it, to 0.446875.
    EXPECT_DOUBLE_EQ(document.Exact().gain, kK * 1.1);
    QTest::keyClick(&chart, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(document.Exact().gain, kK * 1.1 / 2);
    EXPECT_EQ(LastStep(), QStringLiteral("Set gain"));
}

}  // namespace
