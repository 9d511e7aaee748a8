#include "scopes/scope1.h"

#include "panes/background.h"
#include "platform/dc.h"
#include "resources/palette.h"
#include "scopes/loop_marks.h"
#include "scopes/pixel.h"

#include <array>
#include <cmath>
#include <cstring>
#include <mutex>

namespace {

// One decade of grid lines: a single-precision variable runs from the first value by the
// step; the limit lies a little above the last value so that rounding cannot drop it.
struct TDecade {
    double first;
    double step;
    double limit;
};

constexpr TDecade kMagnitudeGrid[] = {{0.01, 0.01, 0.101}, {0.1, 0.1, 1.01}, {1, 1, 10.1}};
constexpr TDecade kFrequencyGrid[] = {{0.1, 0.1, 1.001}, {1, 1, 10.01}, {10, 10, 100.1}};

template <typename Map>
std::vector<int16_t> GridLines(const TDecade (&decades)[3], Map map)
{
    std::vector<int16_t> lines;
    for (const TDecade& decade : decades) {
        for (float value = decade.first; value < decade.limit;
             value = static_cast<float>(value + decade.step)) {
            lines.push_back(map(value));
        }
    }
    return lines;
}

const TPen kGridPen{TPen::Dot, 1, QColor(127, 127, 127)};

using TColumns = std::array<int16_t, kSamples>;

// The samples' columns, kept for the last frequency grid and width: the systems share one grid,
// and a logarithm for each sample is a good part of a curve's cost.
TColumns SampleColumns(const TSystem& system, const TScope1Scale& scale)
{
    static std::mutex mutex;
    static int width = -1;
    static float frequencies[kSamples];
    static TColumns columns;
    std::lock_guard<std::mutex> lock(mutex);
    if (width != scale.W || std::memcmp(frequencies, system.FreqVector, sizeof frequencies) != 0) {
        // The first point stands at the grid's lowest frequency whatever FreqVector[0] holds.
        for (int i = 0; i < kSamples; ++i)
            columns[i] = scale.FtoP(i == 0 ? float(kLowestFrequency) : system.FreqVector[i]);
        width = scale.W;
        std::memcpy(frequencies, system.FreqVector, sizeof frequencies);
    }
    return columns;
}

void PaintSystemCurve(TDC& dc, const TSystem& system, const TScope1Scale& scale,
                      int16_t scaleLinear)
{
    const TColumns columns = SampleColumns(system, scale);
    PaintCurve(
        dc, [&](int i) { return QPoint(columns[i], scale.Row(system.MagVector[i], scaleLinear)); });
}

}  // namespace

TScope1Scale::TScope1Scale(int width, int height)
    : W(width), H(height), PixelsPerUnit(static_cast<float>(-(height / 4))),
      ZeroRow(static_cast<float>(-PixelsPerUnit * 4.0))
{
}

int16_t TScope1Scale::FtoP(float f) const
{
    return ToPixel(W * std::log10(f / kLowestFrequency) / kFrequencyDecades);
}

double TScope1Scale::PtoF(int column) const
{
    return kLowestFrequency * std::pow(10.0, kFrequencyDecades * column / W);
}

int16_t TScope1Scale::FtoYdb(float m) const
{
    // Three decades, 0.01 to 10, up the height.
    return ToPixel(H * std::log10(m / 0.01) / 3.0);
}

int16_t TScope1Scale::YtoP(float m) const
{
    return ToPixel(static_cast<double>(PixelsPerUnit) * m + ZeroRow);
}

int16_t TScope1Scale::Row(float m, int16_t scaleLinear) const
{
    return scaleLinear ? YtoP(m) : ToPixel(H - FtoYdb(m));
}

std::vector<int16_t> Scope1GridRows(const TScope1Scale& scale, int16_t scaleLinear)
{
    if (scaleLinear) {
        std::vector<int16_t> rows;
        for (int i = 1; i <= 3; ++i) {
            rows.push_back(static_cast<int16_t>(scale.H * i / 4));
        }
        return rows;
    }
    return GridLines(kMagnitudeGrid, [&](float m) { return scale.Row(m, scaleLinear); });
}

std::vector<int16_t> Scope1GridColumns(const TScope1Scale& scale)
{
    return GridLines(kFrequencyGrid, [&](float f) { return scale.FtoP(f); });
}

void PaintScope1Grid(TDC& dc, const TScope1Scale& scale, int16_t scaleLinear)
{
    const TPen previous = dc.SelectPen(kGridPen);
    PaintGrid(dc, Scope1GridRows(scale, scaleLinear), Scope1GridColumns(scale), scale.W, scale.H);
    dc.SelectPen(previous);
}

namespace {

void PaintCurves(TDC& dc, const TZentrixState& state, const TScope1Scale& scale, int first, int end)
{
    for (int n = first; n < end; ++n) {
        if (state.Shown(n)) {
            const TPen previous = dc.SelectPen(TPen{TPen::Solid, 1, kSlotColor[n]});
            PaintSystemCurve(dc, state.System[n], scale, state.ScaleLinear);
            dc.SelectPen(previous);
        }
    }
}

// What the slots' curves are drawn from, besides the pane's size.
std::vector<int> SlotCurvesKey(const TZentrixState& state)
{
    std::vector<int> key{state.ScaleLinear};
    for (int n = 1; n < 5; ++n) {
        key.push_back(state.Shown(n));
        if (state.Shown(n)) {
            AddToKey(key, state.System[n].FreqVector, kSamples);
            AddToKey(key, state.System[n].MagVector, kSamples);
        }
    }
    return key;
}

}  // namespace

void PaintScope1Curves(TDC& dc, const TZentrixState& state, const TScope1Scale& scale)
{
    PaintCurves(dc, state, scale, 0, 5);
}

// The slots' curves lie over the current system's, on a layer kept while they stay.
void PaintScope1(TDC& dc, const TZentrixState& state, const TScope1Scale& scale)
{
    static TBackground grid;
    static TBackground slotCurves(TBackground::TKind::Layer);
    const QSize size(scale.W, scale.H);
    const int16_t scaleLinear = state.ScaleLinear;
    grid.Paint(dc, size, {scaleLinear != 0},
               [&](TDC& onWhite) { PaintScope1Grid(onWhite, scale, scaleLinear); });
    PaintCurves(dc, state, scale, 0, 1);
    slotCurves.Paint(dc, size, SlotCurvesKey(state),
                     [&](TDC& layer) { PaintCurves(layer, state, scale, 1, 5); });
    PaintScope1Margins(dc, state, scale);
}

TScope1Window::TScope1Window(QWidget* parent, const TZentrixState& state)
    : TScopeWindow(parent, state, kScope1Rect)
{
}

void TScope1Window::Paint(TDC& dc) const
{
    PaintScope1(dc, State(), scale_);
}
