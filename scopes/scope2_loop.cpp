#include "model/exact_engine.h"
#include "model/finite.h"
#include "platform/dc.h"
#include "resources/palette.h"
#include "scopes/loop_marks.h"
#include "scopes/pixel.h"
#include "state/loop.h"

namespace {

// Under the slots' impulse labels, on a row of theirs that none takes.
const QPoint kLoopLabelPos{5, 110};

}  // namespace

void PaintScope2ClosedLoop(TDC& dc, const TZentrixState& state, const TScope2Scale& scale)
{
    if (!state.Loop.closedLoop)
        return;
    const std::optional<TExactSystem>& closed = ClosedLoopOf(state.Exact[0]);
    if (!closed)
        return;
    // On the open loop's times, so that both curves share their columns.
    std::vector<double> times(kSamples);
    for (int k = 0; k < kSamples; ++k)
        times[size_t(k)] = k * double(kSampleTime);
    thread_local TTimeResponse response;
    CalcTimeResponse(*closed, state.ShowStep != 0, times, response);
    const TPen previous = dc.SelectPen(TPen{TPen::Solid, 1, kLoopColor});
    PaintCurve(dc, [&](int i) {
        return QPoint(scale.TtoP(static_cast<float>(i)),
                      scale.YtoP(FiniteFloat(response.value[size_t(i)])));
    });
    dc.SelectPen(previous);
    // Where the open loop's numerator reaches its denominator's degree, T's impulse response
    // starts with an impulse too.
    if (!response.impulses.empty()) {
        dc.SetTextColor(kLoopColor);
        dc.TextOut(kLoopLabelPos.x(), kLoopLabelPos.y(), ImpulseLabel(response.impulses));
        dc.SetTextColor(Qt::black);
    }
}
