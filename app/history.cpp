#include "app/history.h"

#include <QUndoCommand>

// One step: the roots (and the file name) before and after it.
class TRootsStep : public QUndoCommand {
public:
    TRootsStep(TEditHistory& history, const QString& name, int run, const TRoots& before,
               const TRoots& after, const std::string& fileBefore, const std::string& fileAfter)
        : QUndoCommand(name), history_(history), run_(run), before_(before), after_(after),
          fileBefore_(fileBefore), fileAfter_(fileAfter)
    {
    }

    void undo() override { history_.Apply(before_, fileBefore_); }
    // The change has already been made when the step is pushed.
    void redo() override
    {
        if (done_)
            history_.Apply(after_, fileAfter_);
        done_ = true;
    }

    int id() const override { return run_ >= 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const TRootsStep*>(other);
        if (next->run_ != run_)
            return false;
        after_ = next->after_;
        fileAfter_ = next->fileAfter_;
        return true;
    }

private:
    TEditHistory& history_;
    const int run_;
    const TRoots before_;
    TRoots after_;
    const std::string fileBefore_;
    std::string fileAfter_;
    bool done_ = false;
};

TEditHistory::TEditHistory(TZentrixState& state, std::function<void()> update)
    : state_(state), update_(std::move(update)), recorded_(RootsOf(state.System[0]))
{
    stack_.setUndoLimit(kLimit);
}

void TEditHistory::Record(const QString& name, int run)
{
    if (SameRoots(recorded_, RootsOf(state_.System[0]))) {
        recorded_ = RootsOf(state_.System[0]);
        return;
    }
    Push(name, run, state_.FileName);
}

void TEditHistory::RecordOpen(const std::string& fileNameBefore)
{
    Push(QStringLiteral("Open"), -1, fileNameBefore);
}

void TEditHistory::Push(const QString& name, int run, const std::string& fileNameBefore)
{
    const TRoots after = RootsOf(state_.System[0]);
    const TRoots before = recorded_;
    recorded_ = after;
    stack_.push(new TRootsStep(*this, name, run, before, after, fileNameBefore, state_.FileName));
}

void TEditHistory::Apply(const TRoots& roots, const std::string& fileName)
{
    SetRoots(state_.System[0], roots);
    state_.FileName = fileName;
    recorded_ = roots;
    update_();
}
