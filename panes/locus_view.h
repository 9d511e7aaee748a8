#pragma once

#include "model/exact.h"
#include "model/locus.h"
#include "state/document.h"

#include <QPointF>

class QKeyEvent;
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The root locus over an s-plane view, in the view's screen coordinates: the closed loop's
// poles at the loop gain K (the current system's gain) as squares, and a square held by the
// pointer sliding along its branch.
using TScreenOf = std::function<QPointF(TComplex)>;

// What a view draws of the open loop: the locus of its G over the view's reach, from the
// shared cache (held until its next call, none where G has more zeros than poles), and the
// closed loop's poles at K.
struct TLoopShown {
    const TLocus* locus;
    std::vector<TComplex> squares;
};
TLoopShown LoopShownOf(const TExactSystem& open, bool negative, double reach);

// The point of a branch nearest the pointer, between its consecutive points: the K there by
// the same proportion, s on the segment, and the distance on screen.
struct TBranchPoint {
    double k;
    TComplex s;
    double distance;
};
std::optional<TBranchPoint> NearestOnBranch(const std::vector<TLocusPoint>& branch, QPointF at,
                                            const TScreenOf& screen);
// The same over every branch.
std::optional<TBranchPoint> NearestOnLocus(const TLocus& locus, QPointF at,
                                           const TScreenOf& screen);

// Where the pointer lies within the hit tolerance of a branch: K there and the closed loop's
// pole at that K (model/readouts.h's LocusReadout); none elsewhere.
std::optional<std::string> LocusReadoutAt(const TExactSystem& open, bool negative, double reach,
                                          QPointF at, const TScreenOf& screen);

// A square held by the pointer: the open loop as the press found it and the branch the square
// lies on.
struct TSquareMove {
    TExactSystem before;
    std::vector<TLocusPoint> branch;
};
// The square under the pointer picked up, or none.
std::optional<TSquareMove> PickUpSquare(const TExactSystem& open, bool negative, double reach,
                                        QPointF at, const TScreenOf& screen);
// The open loop with the K of the branch's point nearest the pointer; never K = 0, which is no
// gain: at the open-loop pole the branch's first step is taken.
TExactSystem SquareDropOf(const TSquareMove& move, QPointF at, const TScreenOf& screen);

// The gain of sys as the current system's, as the step "Set gain"; none for the same gain.
void SetGain(TDocument& document, const TExactSystem& sys);
// Up and Down step K, |K| by a factor of 1.1 (2 with Shift), as SetGain; false for another key.
// A gain that cannot be held leaves K as it is.
bool StepGain(TDocument& document, const QKeyEvent& key);
