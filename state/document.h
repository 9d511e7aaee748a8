#pragma once

#include "model/exact.h"
#include "model/exact_file.h"
#include "model/roots.h"
#include "state/state.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <optional>
#include <string>

// The one owner of what the window holds: the current system and its edit history, the slots,
// the input kind, the magnitude scale and the file name. Every change is one of its methods
// (an edit of the system an undo step whose redo makes it); each announces what it changed,
// and the panes and windows repaint from the state as they hear it.
//
// The current system is exact: its gain and roots as doubles, with the ranges of its file. The
// record the classic panes draw is made from it: a classic system's is the record as ever,
// and any other shows each root inside the plane at its nearest pixel.
class TDocument : public QObject {
    Q_OBJECT
public:
    static constexpr int kHistoryLimit = 1000;

    TDocument();

    const TZentrixState& State() const { return state_; }
    // The current system as recorded: during a live move the state shows its view instead.
    const TSystem& Current() const { return record_; }
    const TExactSystem& Exact() const { return current_.exact; }
    const TRanges& Ranges() const { return current_.ranges; }
    // Whether the record holds the current system exactly.
    bool Classic() const { return current_.classic; }
    // The file the current system belongs to; none for a new system.
    const std::optional<std::string>& FileName() const { return fileName_; }
    QUndoStack& History() { return history_; }
    const QUndoStack& History() const { return history_; }

    // The current system with the given record roots, as the step name: the same roots in
    // another order are taken without a step, and consecutive steps of one run (0 or more) are
    // one. An entry on the pixel of an earlier one keeps that root's exact value and the gain
    // stays; an entry on another pixel takes the pixel's value.
    void Edit(const QString& name, const TRoots& roots, int run = -1);
    // The current system becomes sys as it is, as the step name (the same system in another
    // order without a step); consecutive steps of one run (0 or more) are one, as Edit's.
    void EditExact(const QString& name, const TExactSystem& sys, int run = -1);
    // An empty system of no file: a step, the file name aside.
    void New();
    // The system read from path, as a step that an undo takes back with the file name.
    void Open(const std::string& path, const TSystem& read);
    void Open(const std::string& path, const TReadSystem& read);
    void SetFileName(std::optional<std::string> name);

    // Shows system in the current system's place without recording it: the pick-up of a root
    // as it was computed, or (recompute) a live move's drop recomputed. The ranges in force stay
    // the record's.
    void Preview(const TSystem& system, bool recompute);
    // A live move's drop as an exact system, recomputed and announced as Preview's.
    void PreviewExact(const TExactSystem& system);
    // Shows the record again after a preview, announced when a recomputed one was shown.
    void EndPreview();
    // Whether the state shows a recomputed preview rather than the record.
    bool Previewing() const { return previewShown_; }

    // Shows slot n, holding read, or (read null, a failed Recall) whatever it held.
    void Recall(int n, const TSystem* read);
    void Recall(int n, const TReadSystem* read);
    void Recall(int n, std::nullptr_t) { Recall(n, static_cast<const TReadSystem*>(nullptr)); }
    void Clear(int n);

    // The ranges and the unit of frequency of the current system, as the step "Set ranges";
    // the same ranges again make no step.
    void SetRanges(const TRanges& ranges);

    void SetShowStep(int16_t step);
    void SetScaleLinear(int16_t linear);
    // The loop's views and the design regions, announced as LoopChanged when they change.
    void SetLoopView(const TLoopView& loop);
    void SetDesignRegions(const TDesignRegions& regions);

    void LoadBitmaps() { state_.LoadBitmaps(); }

signals:
    // The current system shown changed: its roots or gain, its ranges, or its responses with
    // the input kind.
    void RootsChanged();
    // A live move shows another drop, or the record again once cancelled.
    void PreviewChanged();
    // Slot n was shown with a system read into it, or hidden.
    void SlotChanged(int n);
    // A failed Recall showed slot n as it was: the classic panes draw it at their next paint.
    void SlotFlagged(int n);
    // The input kind or the magnitude scale.
    void OptionChanged();
    void LoopChanged();
    void FileChanged();

private:
    friend class TSystemStep;
    struct TFileNames {
        std::optional<std::string> before, after;
    };
    // What a step changes: the system, its entries in the record and its file's ranges.
    struct TCurrent {
        TRoots roots;  // every entry, those beyond the counts too, so that an undo is exact
        TExactSystem exact;
        TRanges ranges;
        bool classic = true;  // the record holds exact exactly
    };
    // The current system after an edit of its record's roots, by the rule of Edit.
    TCurrent FromRoots(const TRoots& roots) const;
    // sys with its record's entries: a classic system's pixels, else the nearest ones.
    TCurrent FromExact(const TExactSystem& sys, const TRanges& ranges) const;
    void Change(const QString& name, int run, const TCurrent& after);
    void Push(const QString& name, int run, const TCurrent& after, std::optional<TFileNames> files);
    // Puts the system in the record, and the file name too when names is set.
    void Apply(const TCurrent& current, const std::optional<std::string>* name);
    void Compute(TSystem& record, const TExactSystem& exact, bool classic) const;
    void ShowRecord();

    TZentrixState state_;
    TSystem record_;
    TCurrent current_;
    bool previewShown_ = false;  // the state shows a recomputed preview
    std::optional<std::string> fileName_;
    QUndoStack history_;
};
