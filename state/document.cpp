#include "state/document.h"

#include <QUndoCommand>

// One step: the roots before and after it, and for an Open the file names too. The first redo
// is the change itself, made by the document's method before the push.
class TRootsStep : public QUndoCommand {
public:
    TRootsStep(TDocument& document, const QString& name, int run, const TRoots& before,
               const TRoots& after, std::optional<TDocument::TFileNames> files)
        : QUndoCommand(name), document_(document), run_(run), before_(before), after_(after),
          files_(std::move(files))
    {
    }

    void undo() override { document_.Apply(before_, files_ ? &files_->before : nullptr); }
    void redo() override { document_.Apply(after_, files_ ? &files_->after : nullptr); }

    int id() const override { return run_ >= 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const TRootsStep*>(other);
        if (next->run_ != run_)
            return false;
        after_ = next->after_;
        return true;
    }

private:
    TDocument& document_;
    const int run_;
    const TRoots before_;
    TRoots after_;
    const std::optional<TDocument::TFileNames> files_;
};

TDocument::TDocument()
{
    history_.setUndoLimit(kHistoryLimit);
    record_.CalcGetOutput(state_.ShowStep);
    state_.System[0] = record_;
}

void TDocument::Edit(const QString& name, const TRoots& roots, int run)
{
    if (!SameRoots(RootsOf(record_), roots))
        return Push(name, run, roots, std::nullopt);
    Apply(roots, nullptr);
}

void TDocument::New()
{
    SetFileName(std::nullopt);
    TRoots none = RootsOf(record_);
    none.NumPoles = none.NumZeros = 0;
    Edit(QStringLiteral("New"), none);
}

void TDocument::Open(const std::string& path, const TSystem& read)
{
    const TFileNames names{fileName_, path};
    const TRoots before = RootsOf(record_);
    // The whole record comes from the file; its undo and redo change the roots alone.
    record_ = read;
    SetRoots(record_, before);
    Push(QStringLiteral("Open"), -1, RootsOf(read), names);
}

void TDocument::Push(const QString& name, int run, const TRoots& after,
                     std::optional<TFileNames> files)
{
    history_.push(new TRootsStep(*this, name, run, RootsOf(record_), after, std::move(files)));
}

void TDocument::Apply(const TRoots& roots, const std::optional<std::string>* name)
{
    SetRoots(record_, roots);
    record_.CalcGetOutput(state_.ShowStep);
    if (name)
        SetFileName(*name);
    ShowRecord();
}

void TDocument::SetFileName(std::optional<std::string> name)
{
    if (name == fileName_)
        return;
    fileName_ = std::move(name);
    emit FileChanged();
}

void TDocument::ShowRecord()
{
    previewShown_ = false;
    state_.System[0] = record_;
    emit RootsChanged();
}

void TDocument::Preview(const TSystem& system, bool recompute)
{
    state_.System[0] = system;
    if (!recompute)
        return;
    previewShown_ = true;
    state_.System[0].CalcGetOutput(state_.ShowStep);
    emit PreviewChanged();
}

void TDocument::EndPreview()
{
    state_.System[0] = record_;
    if (!previewShown_)
        return;
    previewShown_ = false;
    emit PreviewChanged();
}

void TDocument::Recall(int n, const TSystem* read)
{
    state_.Overlay[n] = 1;
    if (!read) {
        emit SlotFlagged(n);
        return;
    }
    state_.System[n] = *read;
    state_.Loaded[n] = true;
    emit SlotChanged(n);
}

void TDocument::Clear(int n)
{
    state_.Overlay[n] = 0;
    emit SlotChanged(n);
}

void TDocument::SetShowStep(int16_t step)
{
    state_.ShowStep = step;
    record_.CalcGetOutput(step);
    state_.System[0] = record_;
    emit OptionChanged();
}

void TDocument::SetScaleLinear(int16_t linear)
{
    state_.ScaleLinear = linear;
    emit OptionChanged();
}
