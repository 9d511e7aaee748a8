// What the main window adds to editing: the undo history, the keys, the live view of a move,
// the file name in the title and the question before unsaved work is lost.
#include "app/history.h"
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

QString StepName(const TEditStep& step)
{
    static const char* const verbs[] = {"Place", "Move", "Delete"};
    return QStringLiteral("%1 %2").arg(QLatin1String(verbs[step.kind]),
                                       step.pole ? QStringLiteral("Pole") : QStringLiteral("Zero"));
}

}  // namespace

void TZentrixWindow::SetupEditing()
{
    history_ = std::make_unique<TEditHistory>(state_, [this] { UpdateAllWindows(); });
    connect(&history_->Stack(), &QUndoStack::indexChanged, this, &TZentrixWindow::ShowHistory);
    ShowHistory();

    connect(splaneWindow_, &TSplaneWindow::UpdateMessage, this, &TZentrixWindow::OnPaneEdit,
            Qt::DirectConnection);
    connect(splaneWindow_, &TSplaneWindow::PreviewMessage, this, &TZentrixWindow::ShowPreview,
            Qt::DirectConnection);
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
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, splaneWindow_,
            &TSplaneWindow::Cancel);
    SetupReadouts();
}

void TZentrixWindow::OnPaneEdit()
{
    const TEditStep& step = splaneWindow_->LastEdit();
    history_->Record(StepName(step), step.run);
    UpdateAllWindows();
    if (step.refused)
        readouts_->Say(QStringLiteral("No room for the conjugate pair: %1 %2 in use")
                           .arg(kMaxRoots)
                           .arg(step.pole ? QStringLiteral("poles") : QStringLiteral("zeros")));
}

void TZentrixWindow::DoEditUndo()
{
    history_->Stack().undo();
}

void TZentrixWindow::DoEditRedo()
{
    history_->Stack().redo();
}

// The Edit items name the step they would take, and are greyed with nothing to take.
void TZentrixWindow::ShowHistory()
{
    const QUndoStack& stack = history_->Stack();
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
            action->setText(item.step.isEmpty() ? verb : verb + QLatin1Char(' ') + item.step);
            action->setEnabled(item.can);
        }
    }
}

void TZentrixWindow::DoViewLiveDrag()
{
    const QAction* action = MenuAction(CM_VIEWLIVEDRAG);
    const bool live = action && action->isChecked();
    splaneWindow_->SetLiveDrag(live);
    options_->Keep(kLiveDragKey, live);
}

void TZentrixWindow::RememberFile(const std::string& path, bool holdsCurrent)
{
    if (holdsCurrent)
        fileRoots_[path] = RootsOf(state_.System[0]);
    else
        fileRoots_.erase(path);
}

void TZentrixWindow::UpdateTitle()
{
    QString title = QStringLiteral("Zentrix");
    if (state_.FileName != "*.ztx")
        title +=
            QStringLiteral(" - ") + QFileInfo(QString::fromStdString(state_.FileName)).fileName();
    if (HasUnsavedWork())
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

bool TZentrixWindow::HasUnsavedWork() const
{
    const TSystem& current = state_.System[0];
    if (state_.FileName == "*.ztx")
        return current.NumPoles + current.NumZeros > 0;
    const auto held = fileRoots_.find(state_.FileName);
    return held == fileRoots_.end() || !SameRoots(held->second, RootsOf(current));
}

bool TZentrixWindow::AskToSave()
{
    const QString text =
        state_.FileName == "*.ztx"
            ? QStringLiteral("Save changes?")
            : QStringLiteral("Save changes to %1?")
                  .arg(QFileInfo(QString::fromStdString(state_.FileName)).fileName());
    switch (MessageBox(this, text, QStringLiteral("Zentrix"), MB_ICONEXCLAMATION,
                       MB_SAVEDISCARDCANCEL)) {
    case IDSAVE: return Save();
    case IDDISCARD: return true;
    default: return false;
    }
}

void TZentrixWindow::CloseConfirmed()
{
    closeConfirmed_ = true;
    close();
}

void TZentrixWindow::closeEvent(QCloseEvent* event)
{
    if (!closeConfirmed_ && HasUnsavedWork() && !AskToSave()) {
        event->ignore();
        return;
    }
    event->accept();
}
