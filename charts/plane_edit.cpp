/*
 * Turns presses, moves and releases of the mouse into edits of the current system. A press places
 * an armed root, or else takes a square of the locus, or else picks up a root. During a move the
 * document keeps its system: DropOf works out from the pointer what a drop would leave, for the
 * picture and the live preview, and Drop asks it once more for the system it writes. PickUp sets
 * an override cursor and an event filter for the whole application, so each pick-up has to end in
 * one EndMove, reached through Drop or CancelMove.
 */
#include "charts/plane_chart.h"

#include "charts/plane_edit_support.h"
#include "charts/plane_paint.h"
#include "model/exact_edit.h"
#include "panes/move_guard.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <cmath>

namespace {

// Arming stops one short of the entries a system holds, so that a conjugate pair always fits.
constexpr size_t kArmLimit = kMaxRoots - 1;

bool WithinHit(QPointF at, TScreenPoint root)
{
    return WithinPixels({at.x(), at.y()}, root, kHitTolerance);
}

}  // namespace

void TPlaneChart::DoPole()
{
    Arm(true);
}

void TPlaneChart::DoZero()
{
    Arm(false);
}

void TPlaneChart::Arm(bool pole)
{
    if (RootsOf(state_.Exact[0], pole).size() >= kArmLimit) {
        MessageBox(this,
                   pole ? QStringLiteral("Limit of number of poles exceeded")
                        : QStringLiteral("Limit of number of zeros exceeded"),
                   QStringLiteral("Error"), MB_ICONEXCLAMATION, MB_OK);
        return;
    }
    armed_ = pole;
    setCursor(pole ? poleCursor_ : zeroCursor_);
}

void TPlaneChart::Disarm()
{
    armed_.reset();
    unsetCursor();
}

void TPlaneChart::Cancel()
{
    // One Escape ends one thing: a held square or root goes first, and a placement is dropped only
    // when neither is held.
    if (squareMove_)
        CancelSquare();
    else if (move_)
        CancelMove();
    else if (armed_)
        Disarm();
}

bool TPlaneChart::InPlot(QPointF at) const
{
    return PlotRect(Map()).contains(at);
}

double TPlaneChart::PointerTolerance() const
{
    // With 0.01 per pixel on a screen of ratio 2 this is 0.01 / 2 / 2 = 0.0025.
    return Map().view.perPixel / devicePixelRatioF() / 2;
}

TComplex TPlaneChart::SnappedValue(QPointF at, bool pole, const TExactSystem& sys) const
{
    const TPlaneMap map = Map();
    const TComplex placed = PlacedValue(map, {at.x(), at.y()}, PointerTolerance());
    // A root snapped onto the real axis meets the roots there.
    if (placed.imag() == 0)
        at.setY(map.ToScreen({0, 0}).y);
    // The first entry within reach wins, not the nearest, and its stored value is returned
    // unchanged, so that roots dropped on one another coincide exactly. The caller decides through
    // sys which roots attract: Place passes the whole system, DropOf the one before the press, and
    // MoveSelected the one without the moving root.
    for (const TComplex& root : RootsOf(sys, pole)) {
        if (WithinHit(at, map.ToScreen(root)))
            return root;
    }
    return placed;
}

std::optional<TPlaneChart::THit> TPlaneChart::HitAt(QPointF at) const
{
    const TPlaneMap map = Map();
    // Where a pole and a zero both lie within reach the pole is taken, and among roots of a kind
    // the lowest entry.
    for (const bool pole : {true, false}) {
        const std::vector<TComplex>& roots = RootsOf(state_.Exact[0], pole);
        for (size_t i = 0; i < roots.size(); ++i) {
            if (WithinHit(at, map.ToScreen(roots[i])))
                return THit{pole, int(i)};
        }
    }
    return std::nullopt;
}

void TPlaneChart::Place(QPointF at)
{
    // Copied because Disarm empties armed_ before the kind is last used.
    const bool pole = *armed_;
    TExactSystem sys = document_.Exact();
    // AddRoot returns true when it refuses the root. The placement is disarmed either way, so one
    // arming serves one press.
    const bool added = !AddRoot(sys, pole, SnappedValue(at, pole, sys));
    Disarm();
    if (!added)
        return;
    // The new root is taken to be the last entry. It is selected before the edit, so that whatever
    // the edit sets off already finds the new choice.
    Select(pole, int(RootsOf(sys, pole).size()) - 1);
    document_.EditExact(StepName("Place", pole), sys);
}

// Without the live view the other panes keep showing the system as it was until the drop.
void TPlaneChart::PickUp(const THit& hit, QPointF at)
{
    TMove move{hit, document_.Exact(), document_.Exact()};
    // A pair has to be removed from its first entry: if entries 1 and 2 are a pair, a hit on 2
    // becomes 1.
    RemoveRootAt(move.pickedUp, hit.pole, FirstEntryOf(RootsOf(move.before, hit.pole), hit.index));
    move_ = move;
    // An override cursor keeps its shape over other widgets too. Qt stacks these, so EndMove must
    // restore exactly one.
    QGuiApplication::setOverrideCursor(hit.pole ? poleCursor_ : zeroCursor_);
    QCoreApplication::instance()->installEventFilter(this);
    shownDrop_ = DropOf(*move_, at, nullptr);
    if (liveDrag_)
        document_.PreviewExact(*shownDrop_);
    update();
}

// Outside the plot the root is gone; inside it snaps as a placement does, onto the roots as
// they were before the press too, so that a click that does not move a root leaves it as it is.
TExactSystem TPlaneChart::DropOf(const TMove& move, QPointF at, bool* refused) const
{
    // Starts from the system without the root, which is also the answer outside the plot. refused
    // is only ever set to true, so the caller has to start it at false.
    TExactSystem sys = move.pickedUp;
    if (!InPlot(at))
        return sys;
    const bool pole = move.hit.pole;
    if (AddRoot(sys, pole, SnappedValue(at, pole, move.before))) {
        if (refused)
            *refused = true;
        return move.before;
    }
    // Adding the root again puts it last: a, b, c with a put back would read b, c, a. Returning
    // before keeps the old order, and Drop's comparison with the document relies on that.
    return SameSystem(sys, move.before) ? move.before : sys;
}

void TPlaneChart::Drop(QPointF at)
{
    bool refused = false;
    const TExactSystem dropped = DropOf(*move_, at, &refused);
    // What is needed of the move is taken before EndMove, which empties move_.
    const THit hit = move_->hit;
    const bool pole = hit.pole;
    const bool inside = InPlot(at);
    EndMove();
    // An unchanged system leaves the root at its old entry; otherwise it is now the last one.
    if (inside && !refused)
        Select(pole,
               dropped == document_.Exact() ? hit.index : int(RootsOf(dropped, pole).size()) - 1);
    else
        selected_.reset();
    document_.EditExact(StepName(inside ? "Move" : "Delete", pole), dropped);
    // Emitted last, when the move is over and the document has been given its system.
    if (refused)
        emit PairRefused(pole);
}

void TPlaneChart::EndMove()
{
    QCoreApplication::instance()->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
    move_.reset();
    shownDrop_.reset();
    update();
}

void TPlaneChart::CancelMove()
{
    // The move ends first, so that handlers of the document's signals find Dragging() false.
    EndMove();
    document_.EndPreview();
}

void TPlaneChart::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    const bool pan =
        event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld_);
    if (pan) {
        // A pan is not begun during a move, but the press is still used up here.
        if (!move_)
            panFrom_ = at;
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A press while moving means the release of that move went elsewhere.
    if (move_)
        CancelMove();
    if (squareMove_)
        CancelSquare();
    if (!InPlot(at))
        return;
    // The mouse hides the keyboard's mark; the selection itself stays, and the next arrow key
    // shows it again.
    selectionShown_ = false;
    if (armed_)
        Place(at);
    else if (PickUpSquare(at))
        return;
    else if (const std::optional<THit> hit = HitAt(at))
        PickUp(*hit, at);
}

void TPlaneChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    if (panFrom_) {
        const QPointF from = *panFrom_;
        // The start moves along with the pointer, so each step pans the current map by only the
        // distance since the last one.
        panFrom_ = at;
        SetView(Panned(Map(), {from.x(), from.y()}, {at.x(), at.y()}));
        return;
    }
    if (squareMove_)
        return MoveSquare(at);
    if (!move_)
        return;
    shownDrop_ = DropOf(*move_, at, nullptr);
    if (liveDrag_)
        document_.PreviewExact(*shownDrop_);
    update();
}

void TPlaneChart::mouseReleaseEvent(QMouseEvent* event)
{
    // Either button ends a pan, since Space may have been let go before the left button.
    if (panFrom_ && (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton)) {
        panFrom_.reset();
        return;
    }
    if (event->button() == Qt::LeftButton && move_)
        Drop(event->position());
    if (event->button() == Qt::LeftButton && squareMove_)
        DropSquare(event->position());
}

// The first click of the two picked the root up and put it back where it was.
void TPlaneChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !armed_ && !spaceHeld_) {
        if (const std::optional<THit> hit = HitAt(event->position())) {
            emit RootDoubleClicked(hit->pole, hit->index);
            return;
        }
    }
    // A double-click that hits no root, or comes while placing or panning, counts as a second
    // press, so quick clicks are not lost.
    mousePressEvent(event);
}

bool TPlaneChart::eventFilter(QObject* watched, QEvent* event)
{
    if (move_ && EndsTheMove(this, watched, event))
        CancelMove();
    if (squareMove_ && EndsTheMove(this, watched, event))
        CancelSquare();
    // The base class returns false, so the event still goes on to its receiver: the filter only
    // watches.
    return QWidget::eventFilter(watched, event);
}
