#pragma once

class QEvent;
class QObject;

// Whether event, seen by an application-wide filter during a move of a root in pane, shows
// that the move's release will never reach the pane, or that a command other than the pane's
// own is about to act on the roots: a menu command given by its keys (Undo, Redo, New,
// Open...) would otherwise change the history under the move.
bool EndsTheMove(const QObject* pane, const QObject* watched, const QEvent* event);
