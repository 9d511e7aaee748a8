// The s-plane pane's keyboard: the selected root, Tab to choose it, the arrows to move it,
// Delete to remove it.
#include "splane/splane.h"

#include "panes/root_keys.h"
#include "resources/palette.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kMarkReach = 12;  // the mark stands one pixel outside the 20-pixel glyph

}  // namespace

void TSplaneWindow::Select(bool pole, int index)
{
    selected_ = TSelection{pole, index};
    ++keyRun_;
}

std::optional<TSplaneWindow::TSelection> TSplaneWindow::Selected() const
{
    const TSystem& system = state_.System[0];
    if (!selected_ || !state_.PlaneShows(0) ||
        selected_->index >= (selected_->pole ? system.NumPoles : system.NumZeros))
        return std::nullopt;
    return selected_;
}

// Poles first, then zeros, each in the order of their entries.
void TSplaneWindow::CycleSelection(int step)
{
    const TSystem& system = state_.System[0];
    const TRootChoice next = NextRootChoice(system.NumPoles, system.NumZeros, Selected(), step);
    Select(next.pole, next.index);
    selectionShown_ = true;
    update();
}

// As a drag would move it, snapping included, but never out of the pane.
void TSplaneWindow::MoveSelected(int dx, int dy)
{
    const std::optional<TSelection> selection = Selected();
    if (!selection || dragging_)
        return;
    selectionShown_ = true;
    TSystem system = document_.Current();
    const bool pole = selection->pole;
    const TPoint from = pole ? system.PolePos[selection->index] : system.ZeroPos[selection->index];
    int x = std::clamp(from.x + dx, 0, kPlaneSize);
    int y = std::clamp(from.y + dy, 0, kPlaneSize);

    pole ? system.RemovePoleAt(selection->index) : system.RemoveZeroAt(selection->index);
    const int16_t first = pole ? system.NumPoles : system.NumZeros;
    const bool placed = pole ? system.CreatePole(x, y) : system.CreateZero(x, y);
    update();
    if (!placed || (x == from.x && y == from.y))
        return;
    selected_ = TSelection{pole, first};
    document_.Edit(StepName("Move", pole), RootsOf(system), keyRun_);
}

void TSplaneWindow::DeleteSelected()
{
    const std::optional<TSelection> selection = Selected();
    if (!selection || dragging_)
        return;
    TSystem system = document_.Current();
    selection->pole ? system.RemovePoleAt(selection->index) : system.RemoveZeroAt(selection->index);
    selected_.reset();
    update();
    document_.Edit(StepName("Delete", selection->pole), RootsOf(system));
}

void TSplaneWindow::PaintSelectionMark(QPainter& painter) const
{
    const std::optional<TSelection> selection = Selected();
    if (!selectionShown_ || !selection)
        return;
    const TSystem& system = state_.System[0];
    const TPoint at =
        selection->pole ? system.PolePos[selection->index] : system.ZeroPos[selection->index];
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kNearBlack, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(at.x - kMarkReach, at.y - kMarkReach, 2 * kMarkReach - 1, 2 * kMarkReach - 1);
}

// Tab chooses among the roots while there are any; otherwise it moves the focus on.
bool TSplaneWindow::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int step = TabStepOf(*static_cast<QKeyEvent*>(event));
        const TSystem& system = state_.System[0];
        if (step != 0 && state_.PlaneShows(0) && system.NumPoles + system.NumZeros > 0) {
            CycleSelection(step);
            return true;
        }
    }
    return QWidget::event(event);
}

void TSplaneWindow::keyPressEvent(QKeyEvent* event)
{
    if (StepGain(*event))
        return;
    const TRootKey key = RootKeyOf(*event);
    switch (key.action) {
    case TRootKey::Move: MoveSelected(key.dx, key.dy); break;
    case TRootKey::Delete: DeleteSelected(); break;
    case TRootKey::None: QWidget::keyPressEvent(event);
    }
}
