/*
 * Keeps the undo history as pairs of root sets, before and after each change. The change is made
 * in the state first; Record or RecordOpen then pushes a step from recorded_, the roots last seen,
 * to the present ones. Undo and redo go through Apply, which writes a set back, moves recorded_
 * along and runs the update.
 */
#include "app/history.h"

#include <QUndoCommand>

// One step: the roots before and after it, and for an Open the file names too.
class TRootsStep : public QUndoCommand {
public:
    TRootsStep(TEditHistory& history, const QString& name, int run, const TRoots& before,
               const TRoots& after, std::optional<TEditHistory::TFileNames> files)
        : QUndoCommand(name), history_(history), run_(run), before_(before), after_(after),
          files_(std::move(files))
    {
    }

    void undo() override { history_.Apply(before_, files_ ? &files_->before : nullptr); }
    // The change has already been made when the step is pushed.
    void redo() override
    {
        // QUndoStack::push calls redo itself; that first call does no more than mark the step as
        // done.
        if (done_)
            history_.Apply(after_, files_ ? &files_->after : nullptr);
        done_ = true;
    }

    // Qt tries to merge steps with equal ids other than -1, so a step without a run stands alone.
    int id() const override { return run_ >= 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const TRootsStep*>(other);
        if (next->run_ != run_)
            return false;
        // before_ stays, so one undo goes back to the start of the run. Two steps of run 3 become
        // one; a step of run 4 after them stays separate.
        after_ = next->after_;
        return true;
    }

private:
    TEditHistory& history_;
    const int run_;
    const TRoots before_;
    TRoots after_;
    const std::optional<TEditHistory::TFileNames> files_;
    bool done_ = false;
};

TEditHistory::TEditHistory(TZentrixState& state, std::function<void()> update)
    : state_(state), update_(std::move(update)), recorded_(RootsOf(state.System[0]))
{
    // Qt accepts a limit only while the stack is empty. Beyond it the oldest steps are dropped.
    stack_.setUndoLimit(kLimit);
}

void TEditHistory::Record(const QString& name, int run)
{
    if (SameRoots(recorded_, RootsOf(state_.System[0]))) {
        // The order may still differ, and recorded_ takes it over so that the next step's "before"
        // is the state as it stood.
        recorded_ = RootsOf(state_.System[0]);
        return;
    }
    Push(name, run, std::nullopt);
}

// Called after the state has taken the new file name. The step is pushed even when the roots are
// the same, since the name is part of it.
void TEditHistory::RecordOpen(const std::string& fileNameBefore)
{
    Push(QStringLiteral("Open"), -1, TFileNames{fileNameBefore, state_.FileName});
}

void TEditHistory::Push(const QString& name, int run, std::optional<TFileNames> files)
{
    const TRoots after = RootsOf(state_.System[0]);
    const TRoots before = recorded_;
    recorded_ = after;
    stack_.push(new TRootsStep(*this, name, run, before, after, std::move(files)));
}

void TEditHistory::Apply(const TRoots& roots, const std::string* fileName)
{
    SetRoots(state_.System[0], roots);
    if (fileName)
        state_.FileName = *fileName;
    // Set before the update, so that a Record made during it finds no change and pushes no step.
    recorded_ = roots;
    update_();
}
