/*
 * Sorts application-wide events into those that end a move and those that do not, by event type
 * and by the object receiving them.
 */
#include "panes/move_guard.h"

#include <QAction>
#include <QMouseEvent>
#include <QWidget>

bool EndsTheMove(const QObject* pane, const QObject* watched, const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Shortcut: return qobject_cast<const QAction*>(watched) != nullptr;
    case QEvent::WindowDeactivate: return watched == pane;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // Qt hands mouse events to the window object before the widget, so non-widgets must not
        // count.
        return watched != pane && watched->isWidgetType() &&
               static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::Show:
        return watched->isWidgetType() &&
               static_cast<const QWidget*>(watched)->windowType() == Qt::Popup;
    default: return false;
    }
}
