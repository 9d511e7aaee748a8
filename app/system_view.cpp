// The System window beside the main window, and the double-click on a root that opens it.
#include "app/mainwin.h"
#include "app/system_window.h"

#include "model/geometry.h"
#include "resources/commands.h"
#include "splane/splane.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <cmath>
#include <functional>

namespace {

// Takes a double-click on a root before the pane would treat it as a press that picks it up.
class TRootDoubleClick : public QObject {
public:
    TRootDoubleClick(QObject* parent, const TZentrixState& state,
                     std::function<void(bool, int)> open)
        : QObject(parent), state_(state), open_(std::move(open))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Outside a double-click on a shown plane the base class answers false, and the event goes
        // on to the pane.
        if (event->type() != QEvent::MouseButtonDblClick || !state_.PlaneShows(0))
            return QObject::eventFilter(watched, event);
        const TSystem& system = state_.System[0];
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // floor, since a plain cast rounds towards zero: -0.5 would become pixel 0 instead of -1.
        const int x = int(std::floor(mouse->position().x()));
        const int y = int(std::floor(mouse->position().y()));
        // Poles are tried first, so where a pole and a zero are both hit, the pole is opened.
        for (const bool pole : {true, false}) {
            const int hit = RootHit(system, RootPixels(system, pole), x, y);
            if (mouse->button() == Qt::LeftButton && hit >= 0) {
                open_(pole, hit);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Held by reference and read afresh at each double-click, so the state must outlive the
    // filter, which goes with its QObject parent.
    const TZentrixState& state_;
    std::function<void(bool, int)> open_;
};

}  // namespace

void TZentrixWindow::WatchRootDoubleClicks()
{
    splaneWindow_->installEventFilter(new TRootDoubleClick(
        this, document_.State(), [this](bool pole, int index) { ShowSystemRoot(pole, index); }));
}

void TZentrixWindow::MakeSystemWindow()
{
    // The window is made at the first call and kept, so both ways of opening it share one.
    if (systemWindow_)
        return;
    systemWindow_ = new TSystemWindow(this, document_);
    systemWindow_->FollowItem(MenuAction(CM_VIEWSYSTEM));
}

void TZentrixWindow::DoViewSystem()
{
    MakeSystemWindow();
    systemWindow_->AsItemSays(MenuAction(CM_VIEWSYSTEM));
}

void TZentrixWindow::ShowSystemRoot(bool pole, int index)
{
    // The window has to exist first: its constructor fills the rows that SelectRoot searches.
    MakeSystemWindow();
    systemWindow_->show();
    systemWindow_->raise();
    systemWindow_->activateWindow();
    systemWindow_->SelectRoot(pole, index);
}
