/*
 * Chooses the numbers along a plot's two axes and places them in pixels through the scene's map.
 * The vertical tick count is shared with the fit of the curves, so that a fitted span ends on
 * steps that the axis numbers.
 */
#include "charts/plot_marks.h"

#include "model/units.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kColumnsPerTick = 90, kColumnsPerDecade = 60, kRowsPerTick = 40;

}  // namespace

TAxisMarks AcrossMarks(const TPlotScene& scene, const TPlotMap& map)
{
    const double width = map.plot.width();
    double step = 0;
    if (scene.kind == TPlotKind::Time) {
        const std::vector<TTick> ticks = LinearTicks(
            scene.across.lo, scene.across.hi, std::max(2, int(width / kColumnsPerTick)), &step);
        return MarksOf(
            ticks, step, [&](double t) { return map.X(t); }, QStringLiteral("t (s)"));
    }
    // The numbers are round in the unit shown.
    const double perRadian = ShownFrequency(1, scene.hertz);
    const std::vector<TTick> ticks = LogTicks(std::pow(10.0, scene.across.lo) * perRadian,
                                              std::pow(10.0, scene.across.hi) * perRadian,
                                              std::max(2, int(width / kColumnsPerDecade)), &step);
    const QString title =
        QStringLiteral("%1 (%2)").arg(scene.hertz ? "f" : "ω", FrequencyUnit(scene.hertz));
    // The map's axis is log10 of rad/s whatever the unit, so the tick is converted back first: 10
    // Hz is 62.8 rad/s and sits at about 1.8.
    return MarksOf(
        ticks, step, [&](double f) { return map.X(std::log10(f / perRadian)); }, title);
}

TAxisMarks UpMarks(const TPlotScene& scene, const TPlotMap& map)
{
    double step = 0;
    const std::vector<TTick> ticks =
        LinearTicks(scene.up.lo, scene.up.hi, UpTickCount(map.plot.height()), &step);
    const QString title = scene.kind == TPlotKind::Time ? QStringLiteral("y")
                          : scene.linear                ? QStringLiteral("|H|")
                                                        : QStringLiteral("|H| (dB)");
    return MarksOf(
        ticks, step, [&](double v) { return map.Y(v); }, title);
}

int UpTickCount(double height)
{
    // A height of 200 pixels aims at 5 numbers; below 120 it stays at 2.
    return std::max(2, int(height / kRowsPerTick));
}
