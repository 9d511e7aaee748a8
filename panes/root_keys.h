#pragma once

#include <optional>

class QKeyEvent;

// The keys that edit a pane's chosen root: Tab and Backtab choose it, the arrows move it by a
// pixel (ten with Shift), Delete and Backspace remove it.
struct TRootKey {
    enum TAction { None, Move, Delete } action = None;
    int dx = 0, dy = 0;  // of a move, in screen pixels
};
TRootKey RootKeyOf(const QKeyEvent& key);
// The step through the roots that Tab (+1) or Backtab (-1) asks for, 0 for any other key; with
// Ctrl it moves the focus instead.
int TabStepOf(const QKeyEvent& key);

// Where Tab (step +1) or Backtab (-1) goes among the poles, then the zeros, each in the order
// of their entries: from the root chosen (kind and entry), or from before the first (after the
// last) when none is. There must be a root.
struct TRootChoice {
    bool pole;
    int index;
};
TRootChoice NextRootChoice(int poles, int zeros, std::optional<TRootChoice> current, int step);
