// The windows of the View menu beside the main window.
#include "app/mainwin.h"
#include "app/options.h"
#include "app/phase_window.h"
#include "app/readouts.h"

#include "resources/commands.h"

#include <QAction>

void TZentrixWindow::DoViewPhase()
{
    if (!phaseWindow_) {
        phaseWindow_ = new TPhaseWindow(this, document_);
        phaseWindow_->FollowItem(MenuAction(CM_VIEWPHASE));
    }
    phaseWindow_->AsItemSays(MenuAction(CM_VIEWPHASE));
}

namespace {

const char kReadoutsKey[] = "view/readouts";

}  // namespace

void TZentrixWindow::SetupReadouts()
{
    readouts_ =
        new TReadouts(*this, document_.State(), *splaneWindow_, *scope1Window_, *scope2Window_);
    const bool on = options_->Value(kReadoutsKey, false).toBool();
    if (QAction* action = MenuAction(CM_VIEWREADOUTS))
        action->setChecked(on);
    readouts_->SetEnabled(on);
}

void TZentrixWindow::DoViewReadouts()
{
    const QAction* action = MenuAction(CM_VIEWREADOUTS);
    const bool on = action && action->isChecked();
    readouts_->SetEnabled(on);
    options_->Keep(kReadoutsKey, on);
}
