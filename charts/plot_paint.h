#pragma once

#include "charts/axes.h"
#include "charts/plot_curves.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

// What a plot's repaint can take from the last one: the curves while their systems and the span
// across stay, and the ground with the slots' curves on it while its marks, the slots, the spans
// and the size stay, so that a change of the current system draws its curve alone.
class TPlotLayers {
public:
    TCurveCache curves;

    // The ground under marks with the slots' curves (shown 1..4), painted anew when any changed.
    // It is opaque, in the surface's format, so that drawing it is a copy.
    const QImage& Ground(const TPlotScene& scene, double ratio, QImage::Format format,
                         const TAxisMarks& across, const TAxisMarks& up,
                         const std::array<const TPlotCurve*, 5>& shown);

private:
    struct TGroundKey {
        QSizeF size;
        double ratio;
        QImage::Format format;
        TAxisMarks across, up;
        double spans[4];
        std::array<uint64_t, 4> generations;  // 0 for a slot not drawn
    };
    std::optional<TGroundKey> groundKey_;
    QImage ground_;
};

// A curve one logical pixel wide, antialiased, broken where a value is not finite.
void PaintPlotCurve(QPainter& painter, const TPlotMap& map, const TPlotCurve& curve,
                    const QColor& colour);

// Paints a plot whole at the painter's device resolution, antialiased: the numbered ground, the
// shown slots' curves in their colours, the current system's over them, the time response's
// impulses at t = 0 as an arrow with each system's weights, and the hairline. Given layers, it
// reuses what they kept.
void PaintPlotChart(QPainter& painter, const TPlotScene& scene, TPlotLayers* layers = nullptr);
