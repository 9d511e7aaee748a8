#pragma once

#include "state/derived.h"
#include "state/state.h"

#include <QRect>
#include <optional>

class QPainter;

// What the phase plot shows besides the phase of the current system and the shown slots.
struct TPhasePlotView {
    bool groupDelay = false;           // the group delay as a second, dashed curve
    std::optional<double> hoverOmega;  // a hairline and the current system's values there
};

// Where the plot's frequency axis lies in an area: the plots' band, logarithmic.
struct TPhasePlotAxis {
    QRect plot;

    explicit TPhasePlotAxis(const QRect& area, bool groupDelay);
    double XOf(double omega) const;
    double OmegaAt(double x) const;
};

// Paints the whole plot into area, antialiased and at the device's resolution: grid, axis
// numbers, a curve for the current system (black) and for each shown slot (its colour), the
// phase of a slot coming from its stored roots; a slot that holds no system has a note instead.
// The phases are taken from phases where given, computed afresh where not.
void PaintPhasePlot(QPainter& painter, const QRect& area, const TZentrixState& state,
                    const TPhasePlotView& view, TPhaseCache* phases = nullptr);
