/*
 * Checks that the two scope windows stand at their fixed rectangles and that their grabbed pixels
 * equal what the painting function makes of the same state.
 */
#include "pane_image.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The window's own paint, grabbed, is the painting function's picture of the same state.
template <typename Window, typename Paint>
void ExpectWindow(const QRect& place, Paint paint)
{
    TZentrixState state;
    MakeEmpty(state, 0, 0);
    // Overlay 2 gets one non-zero sample in each vector, so the comparison is not made on an empty
    // state.
    state.Overlay[2] = 1;
    state.System[2].MagVector[40] = 3.0f;
    state.System[2].OutputVector[40] = 1.5f;

    QWidget parent;
    parent.resize(kClientWidth, kClientHeight);
    Window window(&parent, state);
    EXPECT_EQ(window.geometry(), place);

    const QImage grabbed = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(grabbed, paint(state));
}

TEST(ScopeWindows, Scope1AtItsPlacePaintsThePane)
{
    ExpectWindow<TScope1Window>(QRect(327, 25, 390, 172), PaintPane1);
}

TEST(ScopeWindows, Scope2AtItsPlacePaintsThePane)
{
    ExpectWindow<TScope2Window>(QRect(327, 231, 390, 172), PaintPane2);
}

}  // namespace
