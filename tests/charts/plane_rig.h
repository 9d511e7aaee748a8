#pragma once

#include "charts/plane_chart.h"
#include "model/exact_edit.h"
#include "support/scripted_dialogs.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

// The chart on its own window, driven by real mouse events, over a document whose current
// system the test sets.
class PlaneChartTest : public testing::Test {
protected:
    void SetUp() override
    {
        chart.resize(420, 400);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    }

    void Hold(const TExactSystem& sys) { document.EditExact(QStringLiteral("Set up"), sys); }

    // The pixel a value lies on.
    QPoint PixelOf(TComplex s) const
    {
        const TScreenPoint p = chart.Map().ToScreen(s);
        return QPoint(int(std::floor(p.x)), int(std::floor(p.y)));
    }
    // What a pointer at pixel p names: its value, as short as half a pixel allows.
    TComplex NamedAt(QPoint p) const
    {
        const TPlaneMap map = chart.Map();
        const TComplex s = map.ToValue({double(p.x()), double(p.y())});
        const double half = map.view.perPixel / 2;
        return {ShortestDecimalWithin(s.real(), half), ShortestDecimalWithin(s.imag(), half)};
    }

    void Press(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&chart, button, {}, p);
    }
    void MoveTo(QPoint p) { QTest::mouseMove(&chart, p); }
    void Release(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(&chart, button, {}, p);
    }
    void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
    {
        Press(from, button);
        MoveTo(to);
        Release(to, button);
    }
    QString LastStep() const { return document.History().undoText(); }

    TScriptedDialogs dialogs;
    TDocument document;
    TPlaneChart chart{nullptr, document};
};

// A pole or zero list with its conjugate pairs as AddRoot stores them.
inline TExactSystem SystemOf(std::vector<TComplex> poles, std::vector<TComplex> zeros = {})
{
    TExactSystem sys;
    for (const TComplex& s : poles)
        EXPECT_FALSE(AddRoot(sys, true, s));
    for (const TComplex& s : zeros)
        EXPECT_FALSE(AddRoot(sys, false, s));
    return sys;
}
