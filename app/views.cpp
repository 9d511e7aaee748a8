// The windows of the View menu beside the main window.
#include "app/mainwin.h"
#include "app/options.h"
#include "app/phase_window.h"
#include "app/readouts.h"

#include "model/exact_edit.h"
#include "model/metrics.h"
#include "resources/commands.h"

#include <QAction>
#include <QMenu>
#include <cmath>
#include <optional>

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

namespace {

// H(0) of the current system, or nothing where it is infinite or 0.
std::optional<double> UsableDcGain(const TExactSystem& sys)
{
    const double dc = MetricsOf(sys, kLowestFrequency, kHighestFrequency).dcGain;
    return std::isfinite(dc) && dc != 0 ? std::optional<double>(dc) : std::nullopt;
}

}  // namespace

// The item is reached through the View menu alone: it is greyed or not as the menu opens.
void TZentrixWindow::SetupNormalise()
{
    QAction* action = MenuAction(CM_VIEWNORMALISE);
    if (auto* menu = action ? qobject_cast<QMenu*>(action->parent()) : nullptr)
        connect(menu, &QMenu::aboutToShow, this, [this, action] {
            action->setEnabled(UsableDcGain(document_.Exact()).has_value());
        });
}

void TZentrixWindow::DoViewNormalise()
{
    TExactSystem sys = document_.Exact();
    const std::optional<double> dc = UsableDcGain(sys);
    if (!dc)
        return;
    sys.gain /= *dc;
    if (!CheckGain(sys.gain))
        document_.EditExact(QStringLiteral("Normalise DC gain"), sys);
}
