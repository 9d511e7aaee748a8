#pragma once

#include "charts/plane_paint.h"

class QPainter;

// The design regions over the s-plane chart, antialiased, clipped to the plot: what violates a
// requirement shaded lightly, the ζ/ωn grid as thin grey lines where asked for, and a red ring
// about each judged pole that violates them. Nothing while none is set.
void PaintPlaneRegions(QPainter& painter, const TPlaneScene& scene);
