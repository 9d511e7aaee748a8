#pragma once

#include "state/derived.h"
#include "state/state.h"

#include <QImage>
#include <QRect>
#include <array>
#include <optional>
#include <vector>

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
void PaintPhasePlot(QPainter& painter, const QRect& area, const TZentrixState& state,
                    const TPhasePlotView& view);

// Paints the plot as PaintPhasePlot does, pixel for pixel, keeping what a change of the current
// system leaves as it was: the ground (grid, numbers, frame) while the axes stay, and each slot's
// phase curve on a layer of its own, blended over the current system's curve as it would be
// drawn there. A layer holds one curve, since blending a layer rounds as blending its curve only
// where nothing else was drawn into it: the dashed group delay, whose pixels are blended once per
// dash segment, is painted directly.
class TPhasePlotLayers {
public:
    void Paint(QPainter& painter, const QRect& area, const TZentrixState& state,
               const TPhasePlotView& view);

private:
    struct TGroundKey {
        QRect area;
        qreal ratio;
        QImage::Format format;
        bool groupDelay;
        bool hertz;                  // the frequency axis' unit
        std::array<double, 6> axes;  // the phase axis' low, high and step, the delay axis' shown

        bool operator==(const TGroundKey& other) const;
    };
    struct TSlotLayer {
        std::optional<TSource> source;  // what the layer was painted from
        QImage image;
        std::vector<QRect> tiles;  // where the image holds something, in its pixels
    };

    TPhaseCache phases_;
    std::optional<TGroundKey> groundKey_;
    QImage ground_;
    bool groundOpaque_ = false;
    TSlotLayer slots_[5];
};
