#pragma once

#include "charts/plot_scene.h"

class QPainter;

// What the loop's view adds to a plot, its current system the open loop: the closed loop's
// response over the time response, in its own colour, or the crossovers and margins on the
// magnitude. Nothing while the view is off.
void PaintPlotLoop(QPainter& painter, const TPlotScene& scene, const TPlotMap& map, int columns);
