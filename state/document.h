#pragma once

#include "model/roots.h"
#include "state/state.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <optional>
#include <string>

// The one owner of what the window holds: the current system and its edit history, the slots,
// the input kind, the magnitude scale and the file name. Every change is one of its methods
// (an edit of the roots an undo step whose redo makes it); each announces what it changed,
// and the panes and windows repaint from the state as they hear it.
class TDocument : public QObject {
    Q_OBJECT
public:
    static constexpr int kHistoryLimit = 1000;

    TDocument();

    const TZentrixState& State() const { return state_; }
    // The current system as recorded: during a live move the state shows its view instead.
    const TSystem& Current() const { return record_; }
    // The file the current system belongs to; none for a new system.
    const std::optional<std::string>& FileName() const { return fileName_; }
    QUndoStack& History() { return history_; }
    const QUndoStack& History() const { return history_; }

    // The current system with the given roots, as the step name: the same roots in another
    // order are taken without a step, and consecutive steps of one run (0 or more) are one.
    void Edit(const QString& name, const TRoots& roots, int run = -1);
    // An empty system of no file: a step, the file name aside.
    void New();
    // The system read from path, as a step that an undo takes back with the file name.
    void Open(const std::string& path, const TSystem& read);
    void SetFileName(std::optional<std::string> name);

    // Shows system in the current system's place without recording it: the pick-up of a root
    // as it was computed, or (recompute) a live move's drop recomputed.
    void Preview(const TSystem& system, bool recompute);
    // Shows the record again after a preview, announced when a recomputed one was shown.
    void EndPreview();

    // Shows slot n, holding read, or (read null, a failed Recall) whatever it held.
    void Recall(int n, const TSystem* read);
    void Clear(int n);

    void SetShowStep(int16_t step);
    void SetScaleLinear(int16_t linear);

    void LoadBitmaps() { state_.LoadBitmaps(); }

signals:
    // The current system shown changed: its roots, or its responses with the input kind.
    void RootsChanged();
    // A live move shows another drop, or the record again once cancelled.
    void PreviewChanged();
    // Slot n was shown with a system read into it, or hidden.
    void SlotChanged(int n);
    // A failed Recall showed slot n as it was: the classic panes draw it at their next paint.
    void SlotFlagged(int n);
    // The input kind or the magnitude scale.
    void OptionChanged();
    void FileChanged();

private:
    friend class TRootsStep;
    struct TFileNames {
        std::optional<std::string> before, after;
    };
    void Push(const QString& name, int run, const TRoots& after, std::optional<TFileNames> files);
    // Puts roots in the record, and the file name too when names is set.
    void Apply(const TRoots& roots, const std::optional<std::string>* name);
    void ShowRecord();

    TZentrixState state_;
    TSystem record_;
    bool previewShown_ = false;  // the state shows a recomputed preview
    std::optional<std::string> fileName_;
    QUndoStack history_;
};
