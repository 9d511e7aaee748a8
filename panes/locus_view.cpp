/*
 * Links the pointer on an s-plane view to the loop gain, by measuring on screen and carrying the
 * result back to K and s. A press picks up a square with PickUpSquare, which copies the system and
 * one branch into a TSquareMove. SquareDropOf then turns a pointer position into a system with a
 * new gain, working from that copy alone, and SetGain records it in the document. The readout
 * under the pointer and the Up and Down keys use the same pieces, and the branches come from a
 * shared cache.
 */
#include "panes/locus_view.h"

#include "model/closed_loop.h"
#include "model/exact_edit.h"
#include "model/readouts.h"
#include "model/system.h"
#include "model/view.h"
#include "state/loop_locus.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool WithinHit(QPointF at, QPointF point)
{
    return WithinPixels({at.x(), at.y()}, {point.x(), point.y()}, kHitTolerance);
}

// The point of branch at K: between the two points whose |K| bracket it, the last beyond its
// end.
TComplex BranchAt(const std::vector<TLocusPoint>& branch, double k)
{
    // The search needs the points in order of rising |K|. Comparing magnitudes lets one search
    // serve a branch of negative gains as well.
    const auto after = std::lower_bound(
        branch.begin(), branch.end(), std::abs(k),
        [](const TLocusPoint& point, double kappa) { return std::abs(point.k) < kappa; });
    // The branch must hold at least one point, since back() is read here; PickUpSquare skips empty
    // ones.
    if (after == branch.end())
        return branch.back().s;
    if (after == branch.begin())
        return after->s;
    const TLocusPoint& a = *(after - 1);
    const double span = std::abs(after->k) - std::abs(a.k);
    if (!(span > 0))
        return after->s;
    // With |K| of 2 and 4 at the two points, k = -2.5 gives t = 0.25, a quarter of the way from a
    // to the next point.
    const double t = (std::abs(k) - std::abs(a.k)) / span;
    return a.s + t * (after->s - a.s);
}

}  // namespace

TLoopShown LoopShownOf(const TExactSystem& open, bool negative, double reach)
{
    const std::optional<TLocus>& locus = SharedLocusCache().Of(open, reach, negative);
    return {locus ? &*locus : nullptr, ClosedLoopPoles(PlantOf(open), open.gain)};
}

// Projects the pointer onto each screen segment and keeps the closest foot. For a segment from
// (0,0) to (10,0) and the pointer at (4,3), t is 0.4 and the distance 3; gains of 1 and 2 at its
// ends then give K = 1.4. An empty branch gives none.
std::optional<TBranchPoint> NearestOnBranch(const std::vector<TLocusPoint>& branch, QPointF at,
                                            const TScreenOf& screen)
{
    std::optional<TBranchPoint> nearest;
    QPointF from;
    for (size_t i = 0; i < branch.size(); ++i) {
        const QPointF to = screen(branch[i].s);
        double t = 0;
        QPointF on = to;
        if (i > 0) {
            const QPointF along = to - from;
            const double length = QPointF::dotProduct(along, along);
            // Two samples on the same screen point would divide by zero, so the later one is taken
            // whole.
            t = length > 0 ? std::clamp(QPointF::dotProduct(at - from, along) / length, 0.0, 1.0)
                           : 1.0;
            on = from + t * along;
        }
        const QPointF off = at - on;
        const double distance = std::hypot(off.x(), off.y());
        // The strict comparison keeps the earlier segment when two are equally near.
        if (!nearest || distance < nearest->distance) {
            const TLocusPoint& b = branch[i];
            const TLocusPoint& a = i > 0 ? branch[i - 1] : b;
            nearest = TBranchPoint{a.k + t * (b.k - a.k), a.s + t * (b.s - a.s), distance};
        }
        from = to;
    }
    return nearest;
}

std::optional<TBranchPoint> NearestOnLocus(const TLocus& locus, QPointF at, const TScreenOf& screen)
{
    std::optional<TBranchPoint> nearest;
    for (const std::vector<TLocusPoint>& branch : locus.branches) {
        const std::optional<TBranchPoint> point = NearestOnBranch(branch, at, screen);
        if (point && (!nearest || point->distance < nearest->distance))
            nearest = point;
    }
    return nearest;
}

std::optional<std::string> LocusReadoutAt(const TExactSystem& open, bool negative, double reach,
                                          QPointF at, const TScreenOf& screen)
{
    const TLoopShown shown = LoopShownOf(open, negative, reach);
    if (!shown.locus)
        return std::nullopt;
    const std::optional<TBranchPoint> near = NearestOnLocus(*shown.locus, at, screen);
    if (!near || near->distance > kHitTolerance)
        return std::nullopt;
    // The pole itself at that K rather than the point between the branch's samples.
    const std::vector<TComplex> poles = ClosedLoopPoles(PlantOf(open), near->k);
    const auto pole = std::min_element(poles.begin(), poles.end(), [&](TComplex a, TComplex b) {
        return std::abs(a - near->s) < std::abs(b - near->s);
    });
    return LocusReadout(near->k, pole == poles.end() ? near->s : *pole);
}

std::optional<TSquareMove> PickUpSquare(const TExactSystem& open, bool negative, double reach,
                                        QPointF at, const TScreenOf& screen)
{
    const TLoopShown shown = LoopShownOf(open, negative, reach);
    if (!shown.locus)
        return std::nullopt;
    // Where several squares lie within the tolerance, the first in the order of the poles is
    // taken, not the closest.
    const auto square = std::find_if(shown.squares.begin(), shown.squares.end(),
                                     [&](TComplex s) { return WithinHit(at, screen(s)); });
    if (square == shown.squares.end())
        return std::nullopt;
    const std::vector<TLocusPoint>* branch = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const std::vector<TLocusPoint>& candidate : shown.locus->branches) {
        if (candidate.empty())
            continue;
        // Measured in the s-plane, not on screen: the branch whose point at the present gain comes
        // closest to the square is the one it slides on.
        const double distance = std::abs(BranchAt(candidate, open.gain) - *square);
        if (distance < best) {
            best = distance;
            branch = &candidate;
        }
    }
    if (!branch)
        return std::nullopt;
    // The branch is copied because the cached locus lasts only until the cache's next call, while
    // the move goes on over many events.
    return TSquareMove{open, *branch};
}

TExactSystem SquareDropOf(const TSquareMove& move, QPointF at, const TScreenOf& screen)
{
    TExactSystem sys = move.before;
    double k = NearestOnBranch(move.branch, at, screen)->k;
    // The nearest point is exactly K = 0 when the projection is clamped to a first sample of zero
    // gain. A branch of one point has no next step, so the gain from before the move stays.
    if (k == 0)
        k = move.branch.size() > 1 ? move.branch[1].k : sys.gain;
    sys.gain = k;
    return sys;
}

void SetGain(TDocument& document, const TExactSystem& sys)
{
    if (sys.gain != document.Exact().gain)
        document.EditExact(QStringLiteral("Set gain"), sys);
}

bool StepGain(TDocument& document, const QKeyEvent& key)
{
    const int steps = key.key() == Qt::Key_Up ? 1 : key.key() == Qt::Key_Down ? -1 : 0;
    if (steps == 0)
        return false;
    TExactSystem sys = document.Exact();
    // From K = 10, Up gives 11 and Down about 9.09, or 20 and 5 with Shift. The factor is
    // positive, so the sign of K stays.
    const double gain = sys.gain * std::pow(key.modifiers() & Qt::ShiftModifier ? 2.0 : 1.1, steps);
    // A refused gain still returns true below, so the key counts as handled.
    if (!CheckGain(gain)) {
        sys.gain = gain;
        SetGain(document, sys);
    }
    return true;
}
