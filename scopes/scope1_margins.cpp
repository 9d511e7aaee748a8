/*
 * Draws ticks at the crossover frequencies along the bottom of the magnitude pane and stacks the
 * margin texts down its right side, both from one set of margins of state.Exact[0]. The pen and
 * text colour are put back afterwards.
 */
#include "model/margins_text.h"
#include "platform/dc.h"
#include "resources/palette.h"
#include "scopes/loop_marks.h"
#include "state/loop.h"

#include <QFontMetrics>

namespace {

constexpr int kMarkHeight = 10;  // pixels up from the bottom edge
constexpr int kTextInset = 3;

void MarkCrossovers(TDC& dc, const std::vector<TMarginCrossing>& crossings,
                    const TScope1Scale& scale)
{
    for (const TMarginCrossing& c : crossings) {
        // A crossover outside the plotted band has no column on the pane, and one at 0 has none on
        // a logarithmic axis.
        if (c.omega < kLowestFrequency || c.omega > kHighestFrequency)
            continue;
        const int16_t x = scale.FtoP(static_cast<float>(c.omega));
        dc.MoveTo(x, int16_t(scale.H - kMarkHeight));
        dc.LineTo(x, int16_t(scale.H));
    }
}

}  // namespace

void PaintScope1Margins(TDC& dc, const TZentrixState& state, const TScope1Scale& scale)
{
    if (!state.Loop.closedLoop)
        return;
    const TMargins& margins = MarginsOfLoop(state.Exact[0]);
    const TPen previous = dc.SelectPen(TPen{TPen::Solid, 1, kLoopColor});
    MarkCrossovers(dc, margins.phaseCrossovers, scale);
    MarkCrossovers(dc, margins.gainCrossovers, scale);
    dc.SelectPen(previous);

    const QFontMetrics metrics(SystemFont());
    const QColor text = dc.SetTextColor(kLoopColor);
    int y = kTextInset;
    for (const std::string& line : MarginTexts(margins, state.Ranges.hertz)) {
        const QString shown = QString::fromStdString(line);
        // Right-aligned by the line's own advance: in a pane 300 wide, a text of 100 starts at
        // column 197. The advance is measured in SystemFont(), so the edges line up only if the DC
        // writes in that font.
        dc.TextOut(int16_t(scale.W - kTextInset - metrics.horizontalAdvance(shown)), int16_t(y),
                   shown);
        y += metrics.height();
    }
    dc.SetTextColor(text);
}
