#include "app/mainwin.h"
#include "panes/frame.h"
#include "panes/paint.h"
#include "platform/dc.h"
#include "platform/pointer.h"
#include "resources/palette.h"
#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "splane/splane.h"
#include "support/scripted_dialogs.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Run with QT_SCALE_FACTOR set: the scale every widget here is shown at.
double Scale()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
}

// How many device pixels of a grab differ from the picture enlarged pixel by pixel.
int Differences(const QImage& grab, const QImage& picture)
{
    const double scale = Scale();
    int differing = 0;
    for (int y = 0; y < grab.height(); ++y) {
        for (int x = 0; x < grab.width(); ++x) {
            const QPoint classic = ClassicPixel(QPoint(x, y), scale, QPoint(0, 0));
            if (grab.pixel(x, y) != picture.pixel(classic))
                ++differing;
        }
    }
    return differing;
}

QImage Grab(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class Scaled : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Scale(), 1.0) << "run with QT_SCALE_FACTOR set";
        // A pole pair and a zero, so that every pane shows curves and glyphs.
        TSystem current;
        int x = 100, y = 100;
        current.CreatePole(x, y);
        x = 50, y = 144;
        current.CreateZero(x, y);
        window.Document().Edit(QStringLiteral("Set up"), RootsOf(current));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    TScriptedDialogs dialogs;
    TZentrixWindow window;
    const TZentrixState& state = window.State();
};

TEST_F(Scaled, EachPaneIsItsClassicPictureEnlargedPixelByPixel)
{
    ASSERT_DOUBLE_EQ(window.devicePixelRatioF(), Scale());
    const struct {
        QWidget* pane;
        std::function<void(TDC&)> paint;
    } panes[] = {
        {window.SplaneWindow(), [&](TDC& dc) { PaintSplane(dc, state); }},
        {window.Scope1Window(), [&](TDC& dc) { PaintScope1(dc, state); }},
        {window.Scope2Window(), [&](TDC& dc) { PaintScope2(dc, state); }},
    };
    for (const auto& p : panes) {
        SCOPED_TRACE(p.pane->metaObject()->className());
        const QImage grab = Grab(*p.pane);
        const QImage picture = PaintImage(p.pane->size(), p.paint);
        EXPECT_EQ(grab.width(), int(std::ceil(picture.width() * Scale())));
        EXPECT_EQ(Differences(grab, picture), 0);
    }
}

// The frames are compared where they are drawn; the buttons and labels inside them follow the
// scale of their own.
TEST_F(Scaled, FramesAreCompleteAtTheirPlaces)
{
    QWidget& client = *window.centralWidget();
    QImage frames(client.size(), QImage::Format_RGB32);
    frames.fill(kWindowGrey);
    {
        QPainter painter(&frames);
        TDC dc(painter);
        PaintFrames(dc);
    }
    const QImage grab = Grab(client);
    int framePixels = 0, differing = 0;
    for (int y = 0; y < grab.height(); ++y) {
        for (int x = 0; x < grab.width(); ++x) {
            const QRgb expected = frames.pixel(ClassicPixel(QPoint(x, y), Scale(), QPoint(0, 0)));
            if (expected == kWindowGrey.rgb())
                continue;
            ++framePixels;
            differing += grab.pixel(x, y) != expected;
        }
    }
    EXPECT_GT(framePixels, 4000);
    EXPECT_EQ(differing, 0);
}

// A press at a logical pixel places the root on it, and a press on a glyph picks it up.
TEST_F(Scaled, PressesLandOnThePixelUnderThem)
{
    TSplaneWindow& pane = *window.SplaneWindow();
    window.DoPole();
    QTest::mouseClick(&pane, Qt::LeftButton, Qt::NoModifier, QPoint(200, 60));
    ASSERT_EQ(state.System[0].NumPoles, 4);
    EXPECT_EQ(state.System[0].PolePos[2].x, 200);
    EXPECT_EQ(state.System[0].PolePos[2].y, 60);

    QTest::mousePress(&pane, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_TRUE(pane.Dragging());
    QTest::mouseRelease(&pane, Qt::LeftButton, Qt::NoModifier, QPoint(110, 90));
    EXPECT_EQ(state.System[0].PolePos[3].x, 110);
}

}  // namespace
