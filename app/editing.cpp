// What the main window adds to editing: the undo history, the keys, the live view of a move,
// the file name in the title and the question before unsaved work is lost.
#include "app/mainwin.h"
#include "app/options.h"
#include "app/readouts.h"

#include "platform/dialogs.h"
#include "resources/commands.h"
#include "splane/splane.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QShortcut>

namespace {

const char kLiveDragKey[] = "view/liveUpdateWhileDragging";

QString ShownFileName(const std::string& path)
{
    // The directories are dropped: "work/a.ztx" is shown as "a.ztx".
    return QFileInfo(QString::fromStdString(path)).fileName();
}

}  // namespace

// Uses splaneWindow_ and options_, so both must exist before this is called.
void TZentrixWindow::SetupEditing()
{
    connect(&document_.History(), &QUndoStack::indexChanged, this, &TZentrixWindow::ShowHistory);
    // The signal tells of later changes alone, so the items are set once by hand for the history
    // as it stands.
    ShowHistory();

    connect(splaneWindow_, &TSplaneWindow::PairRefused, this, &TZentrixWindow::OnPairRefused);
    WatchRootDoubleClicks();

    const bool live = options_->Value(kLiveDragKey, false).toBool();
    splaneWindow_->SetLiveDrag(live);
    if (QAction* action = MenuAction(CM_VIEWLIVEDRAG))
        action->setChecked(live);

    const struct {
        Qt::Key key;
        void (TZentrixWindow::*command)();
    } keys[] = {{Qt::Key_P, &TZentrixWindow::DoPole}, {Qt::Key_Z, &TZentrixWindow::DoZero}};
    for (const auto& k : keys)
        connect(new QShortcut(QKeySequence(k.key), this), &QShortcut::activated, this, k.command);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TZentrixWindow::CancelEdit);
    SetupReadouts();
}

// The planes of both layouts report here. The number shown is the limit kMaxRoots, not a count of
// the roots in place.
void TZentrixWindow::OnPairRefused(bool pole)
{
    readouts_->Say(QStringLiteral("No room for the conjugate pair: %1 %2 in use")
                       .arg(kMaxRoots)
                       .arg(pole ? QStringLiteral("poles") : QStringLiteral("zeros")));
}

void TZentrixWindow::DoEditUndo()
{
    // The menu items need no update here: the stack's indexChanged signal leads to ShowHistory.
    document_.History().undo();
}

void TZentrixWindow::DoEditRedo()
{
    document_.History().redo();
}

// The Edit items name the step they would take, and are greyed with nothing to take.
void TZentrixWindow::ShowHistory()
{
    const QUndoStack& stack = document_.History();
    const struct {
        int id;
        const char* verb;
        bool can;
        QString step;
    } items[] = {{CM_EDITUNDO, "&Undo", stack.canUndo(), stack.undoText()},
                 {CM_EDITREDO, "&Redo", stack.canRedo(), stack.redoText()}};
    for (const auto& item : items) {
        if (QAction* action = MenuAction(item.id)) {
            const QString verb = QLatin1String(item.verb);
            // For a step named "Set gain" the item reads "&Undo Set gain"; with no step to take,
            // or one without a name, it is the verb alone.
            action->setText(item.step.isEmpty() ? verb : verb + QLatin1Char(' ') + item.step);
            action->setEnabled(item.can);
        }
    }
}

void TZentrixWindow::DoViewLiveDrag()
{
    const QAction* action = MenuAction(CM_VIEWLIVEDRAG);
    // The menu's check mark is the setting. Without such an action the live view is turned off,
    // and off is what is stored.
    const bool live = action && action->isChecked();
    SetLiveDrag(live);
    options_->Keep(kLiveDragKey, live);
}

// Keeps what the file at path is known to hold, for HasUnsavedWork to compare with. A null system
// forgets the path: after a failed save the file's contents are no longer known, so the work
// counts as unsaved.
void TZentrixWindow::RememberFile(const std::string& path, const TExactSystem* system,
                                  const TRanges& ranges)
{
    if (system)
        fileSystems_[path] = {*system, ranges};
    else
        fileSystems_.erase(path);
}

void TZentrixWindow::UpdateTitle()
{
    QString title = QStringLiteral("Zentrix");
    if (const std::optional<std::string>& name = document_.FileName())
        title += QStringLiteral(" - ") + ShownFileName(*name);
    if (HasUnsavedWork())
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

// Compares contents instead of keeping a "changed" flag, so work undone back to what the file
// holds is not unsaved.
bool TZentrixWindow::HasUnsavedWork() const
{
    const TExactSystem& current = document_.Exact();
    const std::optional<std::string>& name = document_.FileName();
    const TRanges& ranges = document_.Ranges();
    // Without a file the measure is an empty system with no ranges set: a fresh document has
    // nothing to lose.
    if (!name)
        return !SameSystem(current, TExactSystem{}) || ranges.IsSet();
    // A name with no remembered contents counts as unsaved, whatever the current system is.
    const auto held = fileSystems_.find(*name);
    return held == fileSystems_.end() || !SameSystem(held->second.system, current) ||
           held->second.ranges != ranges;
}

// True means that the work may be let go: it was saved, or the user chose to discard it. A save
// that fails or is cancelled gives false, so the window stays open.
bool TZentrixWindow::AskToSave()
{
    const std::optional<std::string>& name = document_.FileName();
    const QString text = name ? QStringLiteral("Save changes to %1?").arg(ShownFileName(*name))
                              : QStringLiteral("Save changes?");
    switch (MessageBox(this, text, QStringLiteral("Zentrix"), MB_ICONEXCLAMATION,
                       MB_SAVEDISCARDCANCEL)) {
    case IDSAVE: return Save();
    case IDDISCARD: return true;
    default: return false;
    }
}

void TZentrixWindow::CloseConfirmed()
{
    // After a Discard the work is still unsaved, so without this flag closeEvent would ask the
    // same question again.
    closeConfirmed_ = true;
    close();
}

void TZentrixWindow::closeEvent(QCloseEvent* event)
{
    // The order matters: the question is put only when the close is not yet confirmed and there is
    // something to lose.
    if (!closeConfirmed_ && HasUnsavedWork() && !AskToSave()) {
        event->ignore();
        return;
    }
    // Done once the close is certain, while the window still has its size.
    KeepResizableSize();
    event->accept();
}
