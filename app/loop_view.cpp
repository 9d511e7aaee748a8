// View > Closed loop and View > Design regions...: the loop's views, remembered between runs.
#include "app/mainwin.h"
#include "app/options.h"
#include "app/regions_dialog.h"
#include "app/typed.h"
#include "model/export.h"
#include "platform/dialogs.h"
#include "resources/commands.h"

#include <QAction>

namespace {

const char kClosedLoopKey[] = "view/closed-loop";
const char kRegionsGridKey[] = "view/regions/grid";
// Reading and keeping both walk this table, so a bound added as a row here is restored and stored
// alike. The grid flag is a bool and has its own key.
const std::pair<const char*, std::optional<double> TDesignRegions::*> kRegionKeys[] = {
    {"view/regions/zeta-min", &TDesignRegions::zetaMin},
    {"view/regions/settling-time", &TDesignRegions::settlingTime},
    {"view/regions/omega-n-min", &TDesignRegions::omegaNMin},
    {"view/regions/omega-n-max", &TDesignRegions::omegaNMax},
};

// The regions last kept; none set where a value kept is one the dialog would refuse.
TDesignRegions KeptRegions(const TOptions& options)
{
    TDesignRegions regions;
    for (const auto& [key, value] : kRegionKeys)
        regions.*value = TypedNumber(options.Value(QLatin1String(key), QString()).toString());
    regions.grid = options.Value(QLatin1String(kRegionsGridKey), false).toBool();
    // The set is judged as a whole: one refused value drops the other bounds and the grid flag
    // too.
    return RegionsRefusal(regions) ? TDesignRegions{} : regions;
}

}  // namespace

// SetupWindow calls this before ListenToDocument and SetupLocus connect their handlers, so those
// do not run for the values restored here.
void TZentrixWindow::SetupLoopView()
{
    const bool closedLoop = options_->Value(QLatin1String(kClosedLoopKey), false).toBool();
    if (QAction* action = MenuAction(CM_VIEWCLOSEDLOOP))
        action->setChecked(closedLoop);
    // The view is copied, changed in one field and handed back whole, so that the locus flag
    // beside it survives.
    TLoopView loop = document_.State().Loop;
    loop.closedLoop = closedLoop;
    document_.SetLoopView(loop);
    document_.SetDesignRegions(KeptRegions(*options_));
}

void TZentrixWindow::DoViewClosedLoop()
{
    const QAction* action = MenuAction(CM_VIEWCLOSEDLOOP);
    TLoopView loop = document_.State().Loop;
    // A checkable action changes its tick before it is triggered, so isChecked() already gives the
    // new choice. Without the action the view is turned off.
    loop.closedLoop = action && action->isChecked();
    document_.SetLoopView(loop);
    options_->Keep(QLatin1String(kClosedLoopKey), loop.closedLoop);
}

void TZentrixWindow::DoViewRegions()
{
    TRegionsDialog dialog(this, document_.State().Regions);
    if (ExecDialog(dialog) != IDOK || !dialog.Chosen())
        return;
    const TDesignRegions& regions = *dialog.Chosen();
    document_.SetDesignRegions(regions);
    for (const auto& [key, value] : kRegionKeys) {
        const std::optional<double>& v = regions.*value;
        // An unset bound overwrites its key with an empty text; skipping it would bring the bound
        // kept earlier back at the next start.
        options_->Keep(QLatin1String(key), v ? QString::fromStdString(ExactText(*v)) : QString());
    }
    options_->Keep(QLatin1String(kRegionsGridKey), regions.grid);
}
