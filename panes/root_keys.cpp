/*
 * Turns key presses into edits of the chosen root, and steps the choice cyclically through poles
 * and zeros laid out as one row of positions.
 */
#include "panes/root_keys.h"

#include <QKeyEvent>

namespace {

constexpr int kShiftStep = 10;

}  // namespace

TRootKey RootKeyOf(const QKeyEvent& key)
{
    const int step = key.modifiers() & Qt::ShiftModifier ? kShiftStep : 1;
    switch (key.key()) {
    case Qt::Key_Left: return {TRootKey::Move, -step, 0};
    case Qt::Key_Right: return {TRootKey::Move, step, 0};
    case Qt::Key_Up: return {TRootKey::Move, 0, -step};
    case Qt::Key_Down: return {TRootKey::Move, 0, step};
    case Qt::Key_Delete:
    case Qt::Key_Backspace: return {TRootKey::Delete};
    default: return {};
    }
}

int TabStepOf(const QKeyEvent& key)
{
    if (key.modifiers() & Qt::ControlModifier)
        return 0;
    return key.key() == Qt::Key_Tab ? 1 : key.key() == Qt::Key_Backtab ? -1 : 0;
}

TRootChoice NextRootChoice(int poles, int zeros, std::optional<TRootChoice> current, int step)
{
    const int total = poles + zeros;
    // With nothing chosen the start lies just outside the row, so that +1 lands on position 0 and
    // -1 on total - 1.
    int position = step > 0 ? -1 : total;
    if (current)
        position = current->pole ? current->index : poles + current->index;
    // Adding total lifts the negative remainder C++ gives: with 2 poles and 1 zero, -1 from
    // position 0 gives 2, zero 0.
    position = ((position + step) % total + total) % total;
    return position < poles ? TRootChoice{true, position} : TRootChoice{false, position - poles};
}
