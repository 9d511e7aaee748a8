#include "scopes/scope2.h"

#include "panes/background.h"
#include "platform/dc.h"
#include "resources/palette.h"
#include "scopes/loop_marks.h"
#include "scopes/pixel.h"

#include <charconv>

namespace {

const TPen kAxisPen{TPen::Solid, 2, kNearBlack};
const TPen kGridPen{TPen::Dot, 1, kNearBlack};

// Top-left corners of the impulse labels of the current system and slots 1 to 4.
const QPoint kLabelPos[5] = {{5, 10}, {5, 30}, {5, 50}, {5, 70}, {5, 130}};

bool HasImpulses(const TSystem& system)
{
    return system.NumQuotient > 0;
}

void PaintSystemCurve(TDC& dc, const TSystem& system, const TScope2Scale& scale)
{
    PaintCurve(dc, [&](int i) {
        return QPoint(scale.TtoP(static_cast<float>(i)), scale.YtoP(system.OutputVector[i]));
    });
}

// One upward arrow at the left edge stands for all impulses at t = 0, whatever their weights.
void PaintImpulseArrow(TDC& dc, const TScope2Scale& scale)
{
    const int16_t bottom = static_cast<int16_t>(scale.H / 2);
    dc.MoveTo(0, bottom);
    dc.LineTo(0, 10);
    dc.MoveTo(2, bottom);
    dc.LineTo(2, 10);
    dc.MoveTo(0, 9);
    dc.LineTo(5, 14);
}

}  // namespace

TScope2Scale::TScope2Scale(int width, int height)
    : W(width), H(height), PixelsPerUnit(static_cast<float>(height / -4.0)),
      ZeroRow(static_cast<float>(-PixelsPerUnit * 2.0)),
      PixelsPerSample(static_cast<float>(width / double(kSamples)))
{
}

int16_t TScope2Scale::TtoP(float t) const
{
    return ToPixel(static_cast<double>(PixelsPerSample) * t);
}

double TScope2Scale::PtoT(int column) const
{
    return column / static_cast<double>(PixelsPerSample);
}

int16_t TScope2Scale::YtoP(float v) const
{
    return ToPixel(static_cast<double>(PixelsPerUnit) * v + ZeroRow);
}

std::vector<int16_t> Scope2GridRows(const TScope2Scale& scale)
{
    constexpr int divisions = 4;
    std::vector<int16_t> rows;
    for (int i = 1; i < divisions; ++i) {
        if (2 * i != divisions) {
            rows.push_back(static_cast<int16_t>(scale.H * i / divisions));
        }
    }
    return rows;
}

std::vector<int16_t> Scope2GridColumns(const TScope2Scale& scale)
{
    std::vector<int16_t> columns;
    for (int i = 1; i < 10; ++i) {
        columns.push_back(static_cast<int16_t>(scale.W * i / 10));
    }
    return columns;
}

QString ImpulseLabel(const TSystem& system)
{
    return ImpulseLabel(
        std::vector<double>(system.QuotientCoef, system.QuotientCoef + system.NumQuotient));
}

QString ImpulseLabel(const std::vector<double>& weights)
{
    // to_chars writes as printf does in the classic locale, whatever the user's locale says,
    // without a stream for each paint. One decimal makes at least the two places the weights
    // are padded to.
    QString label = QChar(0x00F0) + QStringLiteral("  ");
    for (const double weight : weights) {
        char text[64];
        const auto end =
            std::to_chars(text, text + sizeof text, weight, std::chars_format::fixed, 1).ptr;
        label += QLatin1String(text, int(end - text)) + QStringLiteral("  ");
    }
    return label;
}

void PaintScope2Axes(TDC& dc, const TScope2Scale& scale)
{
    const int16_t zeroAxis = static_cast<int16_t>(scale.H / 2);
    const TPen previous = dc.SelectPen(kAxisPen);
    dc.MoveTo(0, zeroAxis);
    dc.LineTo(scale.W, zeroAxis);

    dc.SelectPen(kGridPen);
    PaintGrid(dc, Scope2GridRows(scale), Scope2GridColumns(scale), scale.W, scale.H);
    dc.SelectPen(previous);
}

namespace {

void PaintCurves(TDC& dc, const TZentrixState& state, const TScope2Scale& scale, int first, int end)
{
    // The current system's impulses hide the slots' arrows, not their labels.
    const bool currentHasImpulses = HasImpulses(state.System[0]);
    for (int n = first; n < end; ++n) {
        const TSystem& system = state.System[n];
        if (!state.Shown(n)) {
            continue;
        }
        const TPen previous = dc.SelectPen(TPen{TPen::Solid, 1, kSlotColor[n]});
        PaintSystemCurve(dc, system, scale);
        if (HasImpulses(system) && (n == 0 || !currentHasImpulses)) {
            PaintImpulseArrow(dc, scale);
        }
        dc.SelectPen(previous);
        if (!HasImpulses(system)) {
            continue;
        }
        if (n > 0) {
            dc.SetTextColor(kSlotColor[n]);
        }
        dc.TextOut(kLabelPos[n].x(), kLabelPos[n].y(), ImpulseLabel(system));
    }
    dc.SetTextColor(Qt::black);
}

// What the slots' curves, arrows and labels are drawn from, besides the pane's size.
std::vector<int> SlotCurvesKey(const TZentrixState& state)
{
    std::vector<int> key{HasImpulses(state.System[0])};
    for (int n = 1; n < 5; ++n) {
        key.push_back(state.Shown(n));
        if (!state.Shown(n))
            continue;
        const TSystem& system = state.System[n];
        AddToKey(key, system.OutputVector, kSamples);
        key.push_back(system.NumQuotient);
        AddToKey(key, system.QuotientCoef, system.NumQuotient);
    }
    return key;
}

}  // namespace

void PaintScope2Curves(TDC& dc, const TZentrixState& state, const TScope2Scale& scale)
{
    PaintCurves(dc, state, scale, 0, 5);
}

// The slots' curves and labels lie over the current system's, on a layer kept while they stay.
void PaintScope2(TDC& dc, const TZentrixState& state, const TScope2Scale& scale)
{
    static TBackground axes;
    static TBackground slotCurves(TBackground::TKind::Layer);
    const QSize size(scale.W, scale.H);
    axes.Paint(dc, size, {}, [&](TDC& onWhite) { PaintScope2Axes(onWhite, scale); });
    PaintScope2ClosedLoop(dc, state, scale);
    PaintCurves(dc, state, scale, 0, 1);
    slotCurves.Paint(dc, size, SlotCurvesKey(state),
                     [&](TDC& layer) { PaintCurves(layer, state, scale, 1, 5); });
}

TScope2Window::TScope2Window(QWidget* parent, const TZentrixState& state)
    : TScopeWindow(parent, state, kScope2Rect)
{
}

void TScope2Window::Paint(TDC& dc) const
{
    PaintScope2(dc, State(), scale_);
}
