// The windows of the View menu beside the main window.
#include "app/mainwin.h"
#include "app/phase_window.h"

#include "resources/commands.h"

#include <QAction>

void TZentrixWindow::DoViewPhase()
{
    QAction* action = MenuAction(CM_VIEWPHASE);
    if (!phaseWindow_) {
        phaseWindow_ = new TPhaseWindow(this, state_);
        if (action)
            connect(phaseWindow_, &TPhaseWindow::VisibilityChanged, action, &QAction::setChecked);
    }
    if (action && !action->isChecked()) {
        phaseWindow_->hide();
        return;
    }
    phaseWindow_->show();
    phaseWindow_->raise();
}
