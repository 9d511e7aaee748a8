#pragma once

#include "charts/axes.h"
#include "charts/plot_curves.h"

#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

// What a plot's repaint can take from the last one: the curves while their systems and the span
// across stay, the ground while its marks and size stay, and the slots' curves on a layer while
// they and the view stay, so that a change of the current system draws its curve alone.
class TPlotLayers {
public:
    TCurveCache curves;

    // The ground under marks, painted anew when they or the size changed.
    const QImage& Ground(const QSizeF& size, double ratio, const TAxisMarks& across,
                         const TAxisMarks& up);
    // The slots' curves on a transparent layer, and where it holds something.
    struct TSlotLayer {
        QImage image;
        std::vector<QRect> tiles;  // in the image's pixels
    };
    const TSlotLayer& Slots(const TPlotScene& scene, double ratio,
                            const std::array<const TPlotCurve*, 5>& shown);

private:
    struct TGroundKey {
        QSizeF size;
        double ratio;
        TAxisMarks across, up;
    };
    struct TSlotsKey {
        QSizeF size;
        double ratio;
        double across[2], up[2];
        std::array<uint64_t, 4> generations;  // 0 for a slot not drawn
        bool operator==(const TSlotsKey& other) const;
    };
    std::optional<TGroundKey> groundKey_;
    QImage ground_;
    std::optional<TSlotsKey> slotsKey_;
    TSlotLayer slots_;
};

// Paints a plot whole at the painter's device resolution, antialiased: the numbered ground, the
// shown slots' curves in their colours, the current system's over them, the time response's
// impulses at t = 0 as an arrow with each system's weights, and the hairline. Given layers, it
// reuses what they kept.
void PaintPlotChart(QPainter& painter, const TPlotScene& scene, TPlotLayers* layers = nullptr);
