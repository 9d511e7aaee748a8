#pragma once

#include "model/roots.h"
#include "state/state.h"

#include <QString>
#include <QUndoStack>
#include <functional>
#include <optional>
#include <string>

// The undo history of the current system: one step for each change of its roots, New and
// Open included. The file name is no part of it, so an undo past a Save still names the file
// saved to; only an Open step takes the name back, so that a Save after its undo cannot write
// the old system over the file just opened.
class TEditHistory {
public:
    static constexpr int kLimit = 1000;

    // update runs the update cycle after an undo or a redo.
    TEditHistory(TZentrixState& state, std::function<void()> update);

    // Records the change from the roots last recorded to those of System[0] as one step. A
    // change that leaves the same roots, in whatever order, is no step. Consecutive steps with
    // the same run (zero or more) become one.
    void Record(const QString& name, int run = -1);
    // Records an Open; undoing it puts FileName back to what it was before.
    void RecordOpen(const std::string& fileNameBefore);

    QUndoStack& Stack() { return stack_; }

private:
    friend class TRootsStep;
    struct TFileNames {
        std::string before, after;
    };
    void Push(const QString& name, int run, std::optional<TFileNames> files);
    // Puts the roots back, and the file name unless it is null.
    void Apply(const TRoots& roots, const std::string* fileName);

    TZentrixState& state_;
    std::function<void()> update_;
    TRoots recorded_;
    QUndoStack stack_;
};
