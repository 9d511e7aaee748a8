#pragma once

#include "model/view.h"
#include "state/document.h"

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
    // Whether a press would place a root.
    bool Armed() const;
    // The view on the chart's plot area as it stands.
    TPlaneMap Map() const;
    // Readouts: the point jω and the lines from it to the current system's roots, none for
    // nullopt.
    void SetHoverOmega(std::optional<double> omega);

signals:
    // A drop with no room for the conjugate pair: the roots went back.
    void PairRefused(bool pole);
    // A double-click on entry index of the current system's poles (or zeros).
    void RootDoubleClicked(bool pole, int index);
    void ViewChanged();
};
