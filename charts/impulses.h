#pragma once

#include "charts/plot_curves.h"

#include <QString>
#include <array>
#include <vector>

class QPainter;

// The weights of impulses at t = 0 as the classic pane lists them: the mark, then each weight
// with one decimal, or with four digits where one decimal would hide it.
QString ImpulseWeightsText(const std::vector<double>& impulses);

// Over the time plot: each drawn system's weights in its colour, a line each at the plot's top
// left, and an arrow up at t = 0 when it lies in view (the current system's, or the slots' when
// it has none).
void PaintImpulses(QPainter& painter, const TPlotMap& map,
                   const std::array<const TPlotCurve*, 5>& curves);
// One system's weights on line row of those at the plot's top left (the current system's 0,
// slot n's n), in its colour.
void PaintImpulseWeights(QPainter& painter, const TPlotMap& map, int row, const QColor& colour,
                         const std::vector<double>& impulses);
