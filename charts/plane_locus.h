#pragma once

#include "charts/plane_paint.h"
#include "panes/locus_view.h"

// Where the chart draws s, in its coordinates.
TScreenOf ChartScreen(const TPlaneMap& map);
// The reach the chart's locus is traced over: the farthest the view shows on either axis.
double ChartReach(const TPlaneMap& map);

// While the root locus is shown: its branches, antialiased, and the closed loop's poles at K
// as filled squares.
void PaintPlaneLocus(QPainter& painter, const TPlaneScene& scene);
