/*
 * Qt's show and hide events, whatever brings them about, become VisibilityChanged, so the item's
 * check mark already matches the window when AsItemSays next reads it.
 */
#include "app/tool_window.h"

void TToolWindow::FollowItem(QAction* item)
{
    if (item)
        connect(this, &TToolWindow::VisibilityChanged, item, &QAction::setChecked);
}

void TToolWindow::AsItemSays(const QAction* item)
{
    if (item && !item->isChecked()) {
        hide();
        return;
    }
    show();
    raise();
}

void TToolWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit VisibilityChanged(true);
}

void TToolWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit VisibilityChanged(false);
}
