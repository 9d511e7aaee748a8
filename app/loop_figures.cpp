/*
 * Puts the step figures of the closed loop into a single line of label text. Each of the three
 * document signals connected in the constructor leads to Refresh, which reads the state afresh,
 * sets the visibility and then rebuilds the whole text. Apart from that text nothing is stored
 * between calls, so Refresh may be called at any time and in any order.
 */
#include "app/loop_figures.h"

#include "model/metrics.h"
#include "state/document.h"
#include "state/loop.h"

#include <cmath>

namespace {

// The leading comma means the result must follow other text. The unit is added to finite values
// alone: 0.123456 with " s" becomes "0.1235 s", while a missing value stays a bare dash.
QString Figure(const char* name, std::optional<double> value, const char* unit = "")
{
    const QString shown = !value ? QString::fromUtf8("—")
                          : std::isinf(*value)
                              ? QStringLiteral("infinite")
                              : QString::number(*value, 'g', 4) + QString::fromUtf8(unit);
    return QStringLiteral(", ") + QString::fromUtf8(name) + QStringLiteral(" ") + shown;
}

}  // namespace

TClosedLoopFigures::TClosedLoopFigures(QWidget* parent, const TDocument& document)
    : QLabel(parent), document_(document)
{
    setObjectName(QStringLiteral("closedLoop"));
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // PreviewChanged is not in the list, so a preview by itself leaves the figures standing.
    for (const auto changed :
         {&TDocument::RootsChanged, &TDocument::OptionChanged, &TDocument::LoopChanged})
        connect(&document_, changed, this, &TClosedLoopFigures::Refresh);
    // The signals tell of later changes only; this call sets the first text and visibility.
    Refresh();
}

void TClosedLoopFigures::Refresh()
{
    const TZentrixState& state = document_.State();
    setVisible(state.Loop.closedLoop);
    // A hidden label skips the metrics and keeps its old text, which the next visible Refresh
    // replaces.
    if (!state.Loop.closedLoop)
        return;
    const std::optional<TExactSystem>& closed = ClosedLoopOf(state.Exact[0]);
    if (!closed) {
        setText(QString::fromUtf8("Closed loop: —"));
        return;
    }
    const TMetrics m = MetricsOf(*closed, kLowestFrequency, kHighestFrequency);
    setText(QStringLiteral("Closed loop: ") + QString::fromStdString(m.stability.Text()) +
            Figure("final value", m.finalValue) + Figure("rise time", m.riseTime, " s") +
            Figure("overshoot", m.overshootPercent, " %") + Figure("peak time", m.peakTime, " s") +
            Figure("settling time 2 %", m.settlingTime, " s"));
}
