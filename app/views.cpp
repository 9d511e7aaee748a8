// The windows of the View menu beside the main window.
#include "app/mainwin.h"
#include "app/options.h"
#include "app/phase_window.h"
#include "app/readouts.h"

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

namespace {

const char kReadoutsKey[] = "view/readouts";

}  // namespace

void TZentrixWindow::SetupReadouts()
{
    readouts_ = new TReadouts(*this, state_, *splaneWindow_, *scope1Window_, *scope2Window_);
    const bool on = Options().value(kReadoutsKey, false).toBool();
    if (QAction* action = MenuAction(CM_VIEWREADOUTS))
        action->setChecked(on);
    readouts_->SetEnabled(on);
}

void TZentrixWindow::DoViewReadouts()
{
    const QAction* action = MenuAction(CM_VIEWREADOUTS);
    const bool on = action && action->isChecked();
    readouts_->SetEnabled(on);
    Options().setValue(kReadoutsKey, on);
}
