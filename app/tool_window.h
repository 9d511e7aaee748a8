#pragma once

#include <QAction>
#include <QWidget>

// A window beside the main one that a checkable View item shows and hides. The item's check
// mark follows the window, closing it included, which only hides it.
class TToolWindow : public QWidget {
    Q_OBJECT
public:
    explicit TToolWindow(QWidget* parent) : QWidget(parent, Qt::Window) {}

    // Binds the window to its menu item.
    void FollowItem(QAction* item);
    // Shows the window, or hides it, as its item is now checked or not.
    void AsItemSays(const QAction* item);

signals:
    void VisibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
