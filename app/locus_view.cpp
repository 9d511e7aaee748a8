// View > Root locus: the branches of the loop's root locus over the s-plane, with the closed
// loop's poles at the gain K as squares to drag; the option is remembered.
#include "app/mainwin.h"
#include "app/options.h"
#include "app/readouts.h"

#include "resources/commands.h"

#include <QAction>

namespace {

const char kLocusKey[] = "view/locus";

}  // namespace

void TZentrixWindow::SetupLocus()
{
    connect(&document_, &TDocument::LoopChanged, this, [this] {
        RepaintPanes();
        readouts_->Refresh();
    });
    const bool on = options_->Value(kLocusKey, false).toBool();
    if (QAction* action = MenuAction(CM_VIEWLOCUS))
        action->setChecked(on);
    TLoopView loop = document_.State().Loop;
    loop.locus = on;
    document_.SetLoopView(loop);
}

void TZentrixWindow::DoViewLocus()
{
    const QAction* action = MenuAction(CM_VIEWLOCUS);
    TLoopView loop = document_.State().Loop;
    loop.locus = action && action->isChecked();
    document_.SetLoopView(loop);
    options_->Keep(kLocusKey, loop.locus);
}
