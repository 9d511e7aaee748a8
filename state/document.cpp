/*
 * Keeps the current system in two forms, exact values and the pixel entries of a record, and
 * publishes it in the shared state as system 0. An edit is first worked out as a complete
 * TCurrent, then pushed as an undo step whose redo calls Apply; Apply updates current_ and
 * record_, recomputes the responses and signals the views. Previews write the system only to the
 * shared state, so EndPreview and the next edit still start from the committed one. Slots and
 * display options bypass the history.
 */
#include "state/document.h"

#include "model/exact_record.h"
#include "model/geometry.h"
#include "model/ranges.h"

#include <QUndoCommand>

namespace {

bool SamePixel(TPoint a, TPoint b)
{
    return a.x == b.x && a.y == b.y;
}

// The values of the entries after an edit of the record: an entry on the pixel of a root
// before it keeps that root's value, each root matched once; any other takes its pixel's.
std::vector<TComplex> Matched(const TSystem& record, const std::vector<TComplex>& before,
                              TRootPixels after)
{
    // Two roots may share a pixel. With a and b both on pixel P and two entries at P, the first
    // entry takes a and the second b; without the marks both would take a.
    std::vector<bool> taken(before.size());
    std::vector<TComplex> values;
    for (int i = 0; i < after.count; ++i) {
        TComplex value = ValueAt(record, after.at[i]);
        for (size_t k = 0; k < before.size(); ++k) {
            if (!taken[k] && InPlane(record, before[k]) &&
                SamePixel(NearestPixel(record, before[k]), after.at[i])) {
                taken[k] = true;
                value = before[k];
                break;
            }
        }
        values.push_back(value);
    }
    return values;
}

// The entries of one kind: the pixels that hold the values exactly, or else each value inside
// the plane at its nearest pixel. Returns the count.
int16_t PlaceEntries(const TSystem& record, const std::vector<TComplex>& values,
                     const TPoint* exact, TPoint* entries)
{
    int16_t count = 0;
    for (size_t k = 0; k < values.size() && count < kMaxRoots; ++k) {
        // Values outside the plane leave no gap: of three with the second outside, the first and
        // third land in entries 0 and 1, and the count is 2.
        if (exact)
            entries[count++] = exact[k];
        else if (InPlane(record, values[k]))
            entries[count++] = NearestPixel(record, values[k]);
    }
    return count;
}

// The record's entries for sys, those beyond the counts left as they were; classic says
// whether they hold sys exactly.
TRoots RecordRoots(const TSystem& record, const TExactSystem& sys, bool& classic)
{
    TRoots roots = RootsOf(record);
    // The answer covers poles and zeros together: one pole that no pixel holds exactly sends the
    // zeros through NearestPixel as well.
    const std::optional<TRoots> pixels = ClassicRootsOf(sys);
    classic = pixels.has_value();
    roots.NumPoles =
        PlaceEntries(record, sys.poles, pixels ? pixels->PolePos : nullptr, roots.PolePos);
    roots.NumZeros =
        PlaceEntries(record, sys.zeros, pixels ? pixels->ZeroPos : nullptr, roots.ZeroPos);
    return roots;
}

// None where the views stay classic: a classic system with no span set (the unit alone changes
// how frequencies are shown, not over which band).
std::optional<TViewRanges> InForce(const TExactSystem& sys, const TRanges& ranges, bool classic)
{
    if (classic && !ranges.SpansSet())
        return std::nullopt;
    return RangesOf(sys, ranges);
}

}  // namespace

// One step: the system before and after it, and for an Open the file names too. The first redo
// is the change itself, made by the document's method before the push.
class TSystemStep : public QUndoCommand {
public:
    TSystemStep(TDocument& document, const QString& name, int run,
                const TDocument::TCurrent& before, const TDocument::TCurrent& after,
                std::optional<TDocument::TFileNames> files)
        : QUndoCommand(name), document_(document), run_(run), before_(before), after_(after),
          files_(std::move(files))
    {
    }

    void undo() override { document_.Apply(before_, files_ ? &files_->before : nullptr); }
    void redo() override { document_.Apply(after_, files_ ? &files_->after : nullptr); }

    // Qt tries to merge two steps only when their ids are equal and not -1, so a step with a
    // negative run stands alone.
    int id() const override { return run_ >= 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const TSystemStep*>(other);
        if (next->run_ != run_)
            return false;
        // Merging A to B with B to C leaves A to C: before_ stays, and one undo goes back to A.
        after_ = next->after_;
        return true;
    }

private:
    TDocument& document_;
    const int run_;
    const TDocument::TCurrent before_;
    TDocument::TCurrent after_;
    const std::optional<TDocument::TFileNames> files_;
};

TDocument::TDocument()
{
    // Qt accepts a limit only while the stack is empty, so it is set before any push.
    history_.setUndoLimit(kHistoryLimit);
    current_ = {RootsOf(record_), ExactOf(record_), {}, true};
    record_.CalcGetOutput(state_.ShowStep);
    state_.System[0] = record_;
}

TDocument::TCurrent TDocument::FromRoots(const TRoots& roots) const
{
    TCurrent after = current_;
    after.roots = roots;
    TSystem edited = record_;
    SetRoots(edited, roots);
    if (current_.classic) {
        after.exact = ExactOf(edited);
        return after;
    }
    // Reading all values back from the pixels would round them; matching keeps the exact values of
    // the roots that did not move.
    after.exact.poles = Matched(record_, current_.exact.poles, RootPixels(edited, true));
    after.exact.zeros = Matched(record_, current_.exact.zeros, RootPixels(edited, false));
    // Deleting the last root that lies off the pixels can make the system classic again, so the
    // flag is found anew.
    after.classic = ClassicRootsOf(after.exact).has_value();
    return after;
}

TDocument::TCurrent TDocument::FromExact(const TExactSystem& sys, const TRanges& ranges) const
{
    TCurrent after{{}, sys, ranges, false};
    after.roots = RecordRoots(record_, sys, after.classic);
    return after;
}

void TDocument::Edit(const QString& name, const TRoots& roots, int run)
{
    Change(name, run, FromRoots(roots));
}

void TDocument::EditExact(const QString& name, const TExactSystem& sys, int run)
{
    Change(name, run, FromExact(sys, current_.ranges));
}

void TDocument::Change(const QString& name, int run, const TCurrent& after)
{
    // Both forms are compared, since two different exact systems can round to the same pixels.
    if (!SameRoots(current_.roots, after.roots) || !SameSystem(current_.exact, after.exact))
        return Push(name, run, after, std::nullopt);
    // There is nothing to undo, but the views may still show a preview; Apply puts the committed
    // system back and signals it.
    Apply(after, nullptr);
}

void TDocument::New()
{
    SetFileName(std::nullopt);
    TCurrent none = current_;
    none.roots.NumPoles = none.roots.NumZeros = 0;
    none.exact = {};
    none.ranges = {};
    none.classic = true;
    Change(QStringLiteral("New"), -1, none);
}

void TDocument::Open(const std::string& path, const TSystem& read)
{
    Open(path, TReadSystem{TFileFormat::Classic, read, ExactOf(read), {}});
}

void TDocument::Open(const std::string& path, const TReadSystem& read)
{
    const TFileNames names{fileName_, path};
    const TRoots before = RootsOf(record_);
    // The whole record comes from the file; its undo and redo change the system alone.
    record_ = read.record;
    SetRoots(record_, before);
    // FromExact places roots on the grid of record_, so the file's record must already be in
    // place.
    const TCurrent after = read.format == TFileFormat::Classic
                               ? TCurrent{RootsOf(read.record), read.exact, {}, true}
                               : FromExact(read.exact, read.ranges);
    // Pushed without the comparison in Change, so that opening a file with the same roots still
    // records the new file name.
    Push(QStringLiteral("Open"), -1, after, names);
}

void TDocument::Push(const QString& name, int run, const TCurrent& after,
                     std::optional<TFileNames> files)
{
    // The push calls redo at once, which applies after; until then current_ is still the system to
    // go back to. The stack owns the step.
    history_.push(new TSystemStep(*this, name, run, current_, after, std::move(files)));
}

void TDocument::Apply(const TCurrent& current, const std::optional<std::string>* name)
{
    // The order matters: Compute needs the new roots in the record, and ShowRecord copies the
    // record with its finished responses.
    current_ = current;
    SetRoots(record_, current.roots);
    Compute(record_, current.exact, current.classic);
    // A null pointer leaves the file name alone; a pointer to an empty optional clears it, as when
    // an Open from an unnamed document is undone.
    if (name)
        SetFileName(*name);
    ShowRecord();
}

void TDocument::Compute(TSystem& record, const TExactSystem& exact, bool classic) const
{
    if (classic)
        record.CalcGetOutput(state_.ShowStep);
    else
        CalcExactOutput(record, exact, state_.ShowStep);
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
    // Cleared here so that an EndPreview after an edit does not signal again.
    previewShown_ = false;
    state_.System[0] = record_;
    state_.Exact[0] = current_.exact;
    state_.Classic[0] = current_.classic;
    state_.Ranges = current_.ranges;
    state_.InForce[0] = InForce(current_.exact, current_.ranges, current_.classic);
    emit RootsChanged();
}

void TDocument::Preview(const TSystem& system, bool recompute)
{
    // Worked out from the committed system, not from the previous preview, so a long drag
    // accumulates no rounding.
    const TCurrent view = FromRoots(RootsOf(system));
    state_.System[0] = system;
    state_.Exact[0] = view.exact;
    state_.Classic[0] = view.classic;
    // No signal goes out and previewShown_ stays as it was, so the plots keep their curves while a
    // root is merely picked up.
    if (!recompute)
        return;
    previewShown_ = true;
    Compute(state_.System[0], view.exact, view.classic);
    emit PreviewChanged();
}

void TDocument::PreviewExact(const TExactSystem& system)
{
    const TCurrent view = FromExact(system, current_.ranges);
    state_.System[0] = record_;
    SetRoots(state_.System[0], view.roots);
    state_.Exact[0] = view.exact;
    state_.Classic[0] = view.classic;
    // InForce[0] is not touched: the band holds still during a preview and follows the system once
    // an edit is applied.
    previewShown_ = true;
    Compute(state_.System[0], view.exact, view.classic);
    emit PreviewChanged();
}

void TDocument::EndPreview()
{
    state_.System[0] = record_;
    state_.Exact[0] = current_.exact;
    state_.Classic[0] = current_.classic;
    // The state is restored before this test, because a preview without recomputation changes it
    // too, though it signals nothing.
    if (!previewShown_)
        return;
    previewShown_ = false;
    emit PreviewChanged();
}

void TDocument::Recall(int n, const TSystem* read)
{
    if (!read)
        return Recall(n, nullptr);
    const TReadSystem classic{TFileFormat::Classic, *read, ExactOf(*read), {}};
    Recall(n, &classic);
}

// A classic file's record is shown as it was written, its responses included; any other
// system's record is made for it.
void TDocument::Recall(int n, const TReadSystem* read)
{
    state_.Overlay[n] = 1;
    if (!read) {
        emit SlotFlagged(n);
        return;
    }
    TSystem record = read->record;
    bool classic = true;
    if (read->format == TFileFormat::Exact) {
        SetRoots(record, RecordRoots(record, read->exact, classic));
        // RecordRoots has set classic by now: an exact file whose roots all lie on pixels is
        // computed like a classic record.
        Compute(record, read->exact, classic);
    }
    state_.System[n] = record;
    state_.Exact[n] = read->exact;
    state_.Classic[n] = classic;
    state_.InForce[n] = InForce(read->exact, read->ranges, classic);
    state_.Loaded[n] = true;
    emit SlotChanged(n);
}

void TDocument::Clear(int n)
{
    // Only the flag goes; the slot's system stays, so a Recall with nothing read can flag it
    // again.
    state_.Overlay[n] = 0;
    emit SlotChanged(n);
}

void TDocument::SetRanges(const TRanges& ranges)
{
    if (ranges == current_.ranges)
        return;
    TCurrent after = current_;
    after.ranges = ranges;
    // Change does not compare ranges and would apply them without a step, so this pushes directly.
    Push(QStringLiteral("Set ranges"), -1, after, std::nullopt);
}

void TDocument::SetShowStep(int16_t step)
{
    // Compute reads ShowStep from the state, so the new value must be stored first.
    state_.ShowStep = step;
    Compute(record_, current_.exact, current_.classic);
    state_.System[0] = record_;
    emit OptionChanged();
}

void TDocument::SetScaleLinear(int16_t linear)
{
    state_.ScaleLinear = linear;
    emit OptionChanged();
}

void TDocument::SetLoopView(const TLoopView& loop)
{
    if (loop == state_.Loop)
        return;
    state_.Loop = loop;
    emit LoopChanged();
}

void TDocument::SetDesignRegions(const TDesignRegions& regions)
{
    if (regions == state_.Regions)
        return;
    state_.Regions = regions;
    // Regions share the signal of the loop view, so a listener cannot tell which of the two
    // changed.
    emit LoopChanged();
}
