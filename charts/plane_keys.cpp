// The chart's keyboard, as the classic pane's: Tab chooses a root, the arrows move it by a
// pixel (ten with Shift), Delete removes it.
#include "charts/plane_chart.h"

#include "charts/plane_edit_support.h"
#include "charts/plane_paint.h"
#include "panes/root_keys.h"

#include <QKeyEvent>
#include <algorithm>

void TPlaneChart::Select(bool pole, int index)
{
    selected_ = THit{pole, index};
    ++keyRun_;
}

std::optional<TPlaneChart::THit> TPlaneChart::Selected() const
{
    // Only the range is checked: once the list has become too short the choice is gone, but in a
    // list still long enough the index stands for whatever root is there now.
    if (!selected_ || selected_->index >= int(RootsOf(state_.Exact[0], selected_->pole).size()))
        return std::nullopt;
    return selected_;
}

// Poles first, then zeros, each in the order of their entries.
void TPlaneChart::CycleSelection(int step)
{
    const TExactSystem& sys = state_.Exact[0];
    // Takes the choice through Selected(), so that an index out of range counts as no choice.
    const TRootChoice next =
        NextRootChoice(int(sys.poles.size()), int(sys.zeros.size()), Selected(), step);
    Select(next.pole, next.index);
    selectionShown_ = true;
    update();
}

void TPlaneChart::MoveSelected(int dx, int dy)
{
    const std::optional<THit> selection = Selected();
    // While the mouse holds a root the keys must not edit the system that move started from.
    if (!selection || move_)
        return;
    selectionShown_ = true;
    update();
    const bool pole = selection->pole;
    // A copy, because roots refers into it and has to stay valid and unchanged while sys is
    // edited.
    const TExactSystem before = document_.Exact();
    const std::vector<TComplex>& roots = RootsOf(before, pole);
    const TPlaneMap map = Map();
    const TScreenPoint from = map.ToScreen(roots[size_t(selection->index)]);
    const QRectF plot = PlotRect(map);
    // Held within the plot, as a drop outside it would delete the root: from x = 396 with the
    // right edge at 400, a step of 10 ends at 400.
    const QPointF to(std::clamp(from.x + dx, plot.left(), plot.right()),
                     std::clamp(from.y + dy, plot.top(), plot.bottom()));
    TExactSystem sys = before;
    // The root is taken out before snapping; otherwise a step shorter than the hit tolerance would
    // snap back to where it started. A refused or unchanged result leaves the document alone.
    RemoveRootAt(sys, pole, FirstEntryOf(roots, size_t(selection->index)));
    if (AddRoot(sys, pole, SnappedValue(to, pole, sys)) || SameSystem(sys, before))
        return;
    // Set directly, not with Select, which would raise keyRun_ and so give each arrow key a run of
    // its own.
    selected_ = THit{pole, int(RootsOf(sys, pole).size()) - 1};
    document_.EditExact(StepName("Move", pole), sys, keyRun_);
}

void TPlaneChart::DeleteSelected()
{
    const std::optional<THit> selection = Selected();
    if (!selection || move_)
        return;
    TExactSystem sys = document_.Exact();
    RemoveRootAt(sys, selection->pole,
                 FirstEntryOf(RootsOf(sys, selection->pole), size_t(selection->index)));
    // Cleared before the edit, or the index would pass to the root that moves up into the free
    // entry.
    selected_.reset();
    update();
    document_.EditExact(StepName("Delete", selection->pole), sys);
}

// Tab chooses among the roots while there are any; otherwise it moves the focus on.
bool TPlaneChart::event(QEvent* event)
{
    // Caught here because QWidget::event uses Tab to move the focus before keyPressEvent would see
    // it.
    if (event->type() == QEvent::KeyPress) {
        const int step = TabStepOf(*static_cast<QKeyEvent*>(event));
        const TExactSystem& sys = state_.Exact[0];
        if (step != 0 && !(sys.poles.empty() && sys.zeros.empty())) {
            CycleSelection(step);
            return true;
        }
    }
    return QWidget::event(event);
}

void TPlaneChart::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat())
            spaceHeld_ = true;
        return;
    }
    if (event->key() == Qt::Key_Escape)
        return Cancel();
    // Asked before the root keys, because Up and Down mean K or a root depending on the selection.
    if (StepGain(*event))
        return;
    const TRootKey key = RootKeyOf(*event);
    switch (key.action) {
    case TRootKey::Move: MoveSelected(key.dx, key.dy); break;
    case TRootKey::Delete: DeleteSelected(); break;
    // The base class ignores a key it does not use, so that it goes on to the parent widget.
    case TRootKey::None: QWidget::keyPressEvent(event);
    }
}
