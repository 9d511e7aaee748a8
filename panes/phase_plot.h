#pragma once

#include "state/derived.h"
#include "state/state.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class QFontMetricsF;
class QPainter;

// What the phase plot shows besides the phase of the current system and the shown slots.
struct TPhasePlotView {
    bool groupDelay = false;           // the group delay as a second, dashed curve
    std::optional<double> hoverOmega;  // a hairline and the current system's values there
};

// Where the plot's frequency axis lies in an area, logarithmic: over the band given, else the
// classic 0.1..100 rad/s.
struct TPhasePlotAxis {
    QRect plot;
    double omegaMin, omegaMax;  // rad/s, at the plot's left and right edges
    bool inForce;               // over a band in force, not the classic one

    explicit TPhasePlotAxis(const QRect& area, bool groupDelay,
                            const std::optional<TFrequencyBand>& band = std::nullopt);
    double XOf(double omega) const;
    double OmegaAt(double x) const;

private:
    double lowDecade_, decades_;
};
// The axis of the plot of state in area: over the current system's band in force.
TPhasePlotAxis PhasePlotAxis(const QRect& area, const TZentrixState& state,
                             const TPhasePlotView& view);

// A number under the frequency axis: centred at x.
struct TFrequencyNumber {
    double x;
    QString text;
};
// The numbers under an axis, in the unit shown, from left to right: the band's ends and the
// decades within it, but for a decade whose text, as metrics measures it, would touch another
// number's (one at an end among them). Over a band in force the texts end by right.
std::vector<TFrequencyNumber> FrequencyNumbers(const TPhasePlotAxis& axis, bool hertz,
                                               const QFontMetricsF& metrics, double right);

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
        double omegaMin, omegaMax;   // its band
        bool inForce;                // an end number is placed otherwise on the classic axis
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
