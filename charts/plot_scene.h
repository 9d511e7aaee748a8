#pragma once

#include "model/exact.h"
#include "model/view.h"
#include "state/state.h"

#include <QRectF>
#include <QSizeF>
#include <array>
#include <optional>

enum class TPlotKind { Magnitude, Time };

// What one paint of a plot shows: its size and spans, the systems drawn and how.
struct TPlotScene {
    TPlotKind kind = TPlotKind::Magnitude;
    QSizeF size;   // logical pixels
    TSpan across;  // log10 of ω in rad/s, or t in s
    TSpan up;      // |H| (in dB unless linear), or the response
    // The current system (0) and the slots; null where nothing is drawn.
    std::array<const TExactSystem*, 5> systems{};
    bool step = true;    // the time response's input
    bool linear = true;  // the magnitude's scale
    bool hertz = false;  // the frequencies' unit
    // The loop's view: the closed loop's response beside the time response, the margins on
    // the magnitude; the current system is the open loop.
    bool closedLoop = false;
    std::optional<double> hairline;  // x of the readouts' line
};

// The scene of state: its current system and each shown slot that holds a system.
TPlotScene SceneOf(TPlotKind kind, const TZentrixState& state, QSizeF size, TSpan across, TSpan up);

// Where a scene's values lie on screen.
struct TPlotMap {
    QRectF plot;
    TSpan across, up;

    explicit TPlotMap(const TPlotScene& scene);
    double X(double value) const;
    double Y(double value) const;
    double AcrossAt(double x) const;
    double UpAt(double y) const;
};

// The horizontal span of the ranges in force: log10 of their ω span, or 0..their t max; the
// classic 0.1..100 rad/s and 0..10 s where none are.
TSpan AcrossInForce(TPlotKind kind, const TZentrixState& state);
