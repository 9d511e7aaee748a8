#pragma once

#include "model/exact.h"
#include "model/view.h"
#include "state/state.h"

#include <QRectF>
#include <QSizeF>
#include <optional>

class QPainter;

// Everything one paint of the s-plane chart shows.
struct TPlaneScene {
    QSizeF size;    // the chart's
    TPlaneMap map;  // the view on the plot area, in the chart's coordinates
    const TZentrixState* state;
    // The current system as drawn: the state's unless a move shows another.
    const TExactSystem* current = nullptr;
    // The readouts' point jω, with its lines to the current system's roots.
    std::optional<double> hoverOmega;
    // The root the keyboard has chosen, marked with a dotted square.
    std::optional<TComplex> marked;
};

// The plot area of a map: where its roots may lie on screen.
QRectF PlotRect(const TPlaneMap& map);
// The view on the plot area of a chart of size.
TPlaneMap MapOn(const TPlaneView& view, QSizeF size);
// The reach of the current system's ranges in force, the classic plane's where none are.
double ReachInForce(const TZentrixState& state);
// What a chart of size shows until the user zooms, pans or fits: the reach in force.
TPlaneView ViewInForce(const TZentrixState& state, QSizeF size);

// The numbered ground with the same step on σ and jω, the two axes through the origin, then
// the shown slots' roots in their colours and the current system's over them, and the
// readouts' lines: antialiased, the roots at a fixed size wherever the view puts them.
void PaintPlaneChart(QPainter& painter, const TPlaneScene& scene);
