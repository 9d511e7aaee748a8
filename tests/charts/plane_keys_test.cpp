#include "plane_rig.h"

#include <vector>

namespace {

using PlaneKeys = PlaneChartTest;

void Key(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(&widget, key, modifiers);
}

// Tab goes through the poles, then the zeros, and round; Delete takes a pair whole.
TEST_F(PlaneKeys, TabChoosesTheRootThatDeleteRemoves)
{
    Hold(SystemOf({TComplex(-0.5, 0), TComplex(-1, 1)}, {TComplex(-0.3, 0)}));
    chart.setFocus();
    Key(chart, Qt::Key_Tab);
    Key(chart, Qt::Key_Tab);  // the pair's lower entry
    Key(chart, Qt::Key_Delete);
    EXPECT_EQ(document.Exact().poles, std::vector<TComplex>{-0.5});
    EXPECT_EQ(LastStep(), QStringLiteral("Delete Pole"));

    Key(chart, Qt::Key_Backtab);  // from none, the last root
    Key(chart, Qt::Key_Delete);
    EXPECT_TRUE(document.Exact().zeros.empty());
    EXPECT_EQ(LastStep(), QStringLiteral("Delete Zero"));

    Key(chart, Qt::Key_Tab);
    Key(chart, Qt::Key_Tab);  // round to the first again
    Key(chart, Qt::Key_Backspace);
    EXPECT_TRUE(document.Exact().poles.empty());
}

// The arrows of one choice make one step; Shift moves ten pixels.
TEST_F(PlaneKeys, ArrowsMoveTheChosenRootByPixels)
{
    Hold(SystemOf({TComplex(-0.5, 0)}));
    chart.setFocus();
    const int steps = document.History().count();
    const double from = chart.Map().ToScreen(-0.5).x;
    Key(chart, Qt::Key_Tab);
    Key(chart, Qt::Key_Right);
    Key(chart, Qt::Key_Right);
    Key(chart, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(document.Exact().poles.size(), 1u);
    const TComplex moved = document.Exact().poles[0];
    EXPECT_NEAR(chart.Map().ToScreen(moved).x - from, -8, 0.5);
    EXPECT_EQ(moved.imag(), 0);
    EXPECT_EQ(document.History().count(), steps + 1);
    EXPECT_EQ(LastStep(), QStringLiteral("Move Pole"));
    document.History().undo();
    EXPECT_EQ(document.Exact().poles, std::vector<TComplex>{-0.5});
}

}  // namespace
