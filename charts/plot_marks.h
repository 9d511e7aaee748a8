#pragma once

#include "charts/axes.h"
#include "charts/plot_scene.h"

// The numbered axes of a plot: ω (or f) on a logarithmic axis, or t; |H| (or its dB), or y.
TAxisMarks AcrossMarks(const TPlotScene& scene, const TPlotMap& map);
TAxisMarks UpMarks(const TPlotScene& scene, const TPlotMap& map);
// How many numbers the vertical axis of a plot of height aims at: a fit rounds to their step.
int UpTickCount(double height);
