#pragma once

#include "model/view.h"
#include "panes/locus_view.h"
#include "panes/root_keys.h"
#include "state/document.h"

#include <QCursor>
#include <QPointF>
#include <QWidget>
#include <optional>

// The s-plane of the resizable layout: the current system and the shown slots at any size and
// zoom, with σ and jω numbered, and editing at any value. A press, a drag and a drop do what
// they do in the classic pane, within the same screen distances; a dropped root takes the value
// under the pointer, so the system is exact. The wheel zooms about the pointer, the middle
// button (or the left with Space held) pans, and Fit shows the roots.
class TPlaneChart : public QWidget {
    Q_OBJECT
public:
    TPlaneChart(QWidget* parent, TDocument& document);

    // Arm the placement of a pole (zero): refused, as in the classic pane, at the limit.
    void DoPole();
    void DoZero();
    // Escape: an armed placement is dropped, a move in progress puts the root back.
    void Cancel();
    // While on, a move shows the system as it would be if dropped at the pointer.
    void SetLiveDrag(bool on);
    // F: the roots with equal aspect and the origin in view. Refused while a drag is held.
    void Fit();

    // From the press that picks up a root until its release.
    bool Dragging() const;
    // From the press on a closed-loop square of the root locus until its release.
    bool SquareHeld() const { return squareMove_.has_value(); }
    // Whether a press would place a root.
    bool Armed() const;
    // The view on the chart's plot area as it stands, in the chart's coordinates.
    TPlaneMap Map() const;
    // Half a device pixel in values: the finest difference the pointer can tell.
    double PointerTolerance() const;
    // Readouts: the point jω and the lines from it to the current system's roots, none for
    // nullopt.
    void SetHoverOmega(std::optional<double> omega);

signals:
    // A drop with no room for the conjugate pair: the roots went back.
    void PairRefused(bool pole);
    // A double-click on entry index of the current system's poles (or zeros).
    void RootDoubleClicked(bool pole, int index);
    void ViewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A root of the current system under a pointer: its kind and entry.
    using THit = TRootChoice;
    // A root picked up: its entry, and the system before the press and without the root.
    struct TMove {
        THit hit;
        TExactSystem before, pickedUp;
    };

    void Arm(bool pole);
    void Place(QPointF at);
    void PickUp(const THit& hit, QPointF at);
    void Drop(QPointF at);
    void CancelMove();
    void EndMove();
    void Disarm();
    // The system as a drop at `at` leaves it, and whether the pair found no room there.
    TExactSystem DropOf(const TMove& move, QPointF at, bool* refused) const;
    // The value a new root of the kind takes for a press at `at`: the value under the
    // pointer, on the real axis near it, or a root of the same kind of sys near it.
    TComplex SnappedValue(QPointF at, bool pole, const TExactSystem& sys) const;
    std::optional<THit> HitAt(QPointF at) const;
    bool InPlot(QPointF at) const;

    // The keyboard's root: the one last placed, moved or chosen with Tab; none once gone.
    std::optional<THit> Selected() const;
    void Select(bool pole, int index);
    void CycleSelection(int step);
    // As a drag by dx, dy screen pixels would move it, snapping included, within the plot.
    void MoveSelected(int dx, int dy);
    void DeleteSelected();

    // The closed loop's squares on the root locus: a drag slides one along its branch and
    // sets K; Up and Down step K while no root is chosen with Tab.
    bool PickUpSquare(QPointF at);
    void MoveSquare(QPointF at);
    void DropSquare(QPointF at);
    void CancelSquare();
    bool StepGain(const QKeyEvent& key);

    // The view: the reach in force until the user zooms, pans or fits.
    TPlaneView View() const;
    void SetView(const TPlaneView& view);
    void AnnounceView();

    TDocument& document_;
    const TZentrixState& state_;
    const QCursor poleCursor_;
    const QCursor zeroCursor_;
    std::optional<bool> armed_;  // the kind a press places
    std::optional<TMove> move_;
    std::optional<TSquareMove> squareMove_;
    std::optional<TExactSystem> shownDrop_;  // what a move in progress shows
    bool liveDrag_ = false;
    std::optional<TPlaneView> chosenView_;
    std::optional<TPlaneMap> announced_;
    std::optional<QPointF> panFrom_;
    bool spaceHeld_ = false;
    std::optional<double> hoverOmega_;
    std::optional<THit> selected_;
    bool selectionShown_ = false;  // the mark shows once the keyboard has chosen the root
    int keyRun_ = 0;  // counts the choices of a root; the key moves in between share it
};
