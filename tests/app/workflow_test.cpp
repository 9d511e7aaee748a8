#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "splane/splane.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

namespace {

using Workflow = TWindowFixture;

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kCurrentCurve = qRgb(7, 0, 0);

int CountPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// The whole round as a user works: place roots with the buttons and the mouse, switch the
// input and the scale, keep the system in slot 1, change it, overlay the slot, save, open.
TEST_F(Workflow, PlaceStoreChangeRecallSaveAndOpen)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* splane = window.SplaneWindow();
    const TSystem& current = state.System[0];

    QTest::mouseClick(FindButton(window, ID_POLE), Qt::LeftButton);
    QTest::mouseClick(splane, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseClick(FindButton(window, ID_ZERO), Qt::LeftButton);
    QTest::mouseClick(splane, Qt::LeftButton, {}, QPoint(50, 146));
    ASSERT_EQ(current.NumPoles, 2);
    EXPECT_EQ(current.PolePos[1].y, 188);
    ASSERT_EQ(current.NumZeros, 1);
    EXPECT_EQ(current.ZeroPos[0].y, 144);

    window.MenuAction(CM_INPUTIMPULSE)->trigger();
    window.MenuAction(CM_SCALEDB)->trigger();
    QTest::mouseClick(FindButton(window, ID_STORE1), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(Path("1.dat")));

    // Drag the zero out of the pane, then place a real pole.
    QTest::mousePress(splane, Qt::LeftButton, {}, QPoint(50, 144));
    QTest::mouseRelease(splane, Qt::LeftButton, {}, QPoint(-5, 144));
    EXPECT_EQ(current.NumZeros, 0);
    QTest::mouseClick(FindButton(window, ID_POLE), Qt::LeftButton);
    QTest::mouseClick(splane, Qt::LeftButton, {}, QPoint(200, 141));
    EXPECT_EQ(current.NumPoles, 3);

    QTest::mouseClick(FindButton(window, ID_RECALL1), Qt::LeftButton);
    EXPECT_EQ(state.Overlay[1], 1);
    EXPECT_EQ(state.System[1].NumPoles, 2);
    EXPECT_EQ(state.System[1].NumZeros, 1);

    const QImage plane = splane->grab().toImage();
    EXPECT_EQ(plane.pixel(50, 134), kRed);            // top of the slot's ring
    EXPECT_EQ(plane.pixel(100, 100), qRgb(0, 0, 0));  // the current pair over the slot's
    EXPECT_EQ(plane.pixel(200, 144), qRgb(0, 0, 0));  // the current real pole
    for (QWidget* scope : {static_cast<QWidget*>(window.Scope1Window()),
                           static_cast<QWidget*>(window.Scope2Window())}) {
        const QImage picture = scope->grab().toImage();
        EXPECT_GT(CountPixels(picture, kRed), 100);
        EXPECT_GT(CountPixels(picture, kCurrentCurve), 100);
    }

    dialogs.fileAnswers = {Path("work.ztx")};
    window.MenuAction(CM_FILESAVEAS)->trigger();
    EXPECT_EQ(ReadText(Path("work.ztx")).substr(0, 8), "3 0 100 ");
    window.MenuAction(CM_FILENEW)->trigger();
    EXPECT_EQ(current.NumPoles, 0);
    dialogs.fileAnswers = {Path("work.ztx")};
    window.MenuAction(CM_FILEOPEN)->trigger();
    EXPECT_EQ(current.NumPoles, 3);
    EXPECT_EQ(current.PolePos[2].x, 200);
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
