/*
 * Gathers what one paint of a plot needs from the program's state, and maps a plot's values to its
 * pixels and back. The scene points into state.Exact and copies no system, so the state must
 * outlive it and keep those systems in place while the scene is in use.
 */
#include "charts/plot_scene.h"

#include "charts/axes.h"

#include <cmath>

TPlotScene SceneOf(TPlotKind kind, const TZentrixState& state, QSizeF size, TSpan across, TSpan up)
{
    TPlotScene scene;
    scene.kind = kind;
    scene.size = size;
    scene.across = across;
    scene.up = up;
    for (int n = 0; n < 5; ++n) {
        if (state.Shown(n) && state.HoldsSystem(n))
            scene.systems[size_t(n)] = &state.Exact[n];
    }
    scene.step = state.ShowStep != 0;
    scene.linear = state.ScaleLinear != 0;
    scene.hertz = state.Ranges.hertz;
    scene.closedLoop = state.Loop.closedLoop;
    return scene;
}

TPlotMap::TPlotMap(const TPlotScene& scene)
    : plot(PlotArea(scene.size)), across(scene.across), up(scene.up)
{
}

double TPlotMap::X(double value) const
{
    return ToScreen(across, value, plot.left(), plot.right());
}

double TPlotMap::Y(double value) const
{
    // Screen y grows downwards, so bottom is passed before top to make larger values lie higher;
    // UpAt must name the edges in the same order to undo this.
    return ToScreen(up, value, plot.bottom(), plot.top());
}

double TPlotMap::AcrossAt(double x) const
{
    return FromScreen(across, x, plot.left(), plot.right());
}

double TPlotMap::UpAt(double y) const
{
    return FromScreen(up, y, plot.bottom(), plot.top());
}

TSpan AcrossInForce(TPlotKind kind, const TZentrixState& state)
{
    const std::optional<TViewRanges>& ranges = state.InForce[0];
    if (kind == TPlotKind::Time)
        return {0, ranges ? ranges->tMax : kSamples * double(kSampleTime)};
    return {std::log10(ranges ? ranges->omegaMin : kLowestFrequency),
            std::log10(ranges ? ranges->omegaMax : kHighestFrequency)};
}
