#pragma once

#include "scopes/scope.h"
#include "state/state.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

class TDC;

// World-to-pixel mapping of the time pane: the 128 samples across the width, the response
// from +2 (top row) to -2 (one row below the pane) up the height.
struct TScope2Scale {
    int W;
    int H;
    float PixelsPerUnit;    // rows per unit of the response, negative: rows grow downwards
    float ZeroRow;          // row of the value 0
    float PixelsPerSample;  // columns per sample

    explicit TScope2Scale(int width = kScope2Rect.width(), int height = kScope2Rect.height());

    int16_t TtoP(float t) const;
    // The time, in samples, at the left edge of a column: TtoP's inverse before its truncation.
    double PtoT(int column) const;
    int16_t YtoP(float v) const;
};

// Rows of the horizontal grid lines; the middle one is left to the zero axis.
std::vector<int16_t> Scope2GridRows(const TScope2Scale& scale);
std::vector<int16_t> Scope2GridColumns(const TScope2Scale& scale);

// The line that lists a system's impulses at t = 0: the impulse mark, two blanks, then each
// weight with one decimal and two blanks. Independent of the locale, never cut.
QString ImpulseLabel(const TSystem& system);
QString ImpulseLabel(const std::vector<double>& weights);

// Draws the whole pane onto a white surface: zero axis, grid, the current system's curve,
// then every shown slot's; the impulse arrow and labels of the systems that have impulses.
// The axis and grid are copied from a picture of them made once per size.
void PaintScope2(TDC& dc, const TZentrixState& state, const TScope2Scale& scale = TScope2Scale());
// The two layers of the pane, drawn directly.
void PaintScope2Axes(TDC& dc, const TScope2Scale& scale);
void PaintScope2Curves(TDC& dc, const TZentrixState& state, const TScope2Scale& scale);

class TScope2Window : public TScopeWindow {
public:
    TScope2Window(QWidget* parent, const TZentrixState& state);

    const TScope2Scale& Scale() const { return scale_; }

private:
    void Paint(TDC& dc) const override;

    const TScope2Scale scale_;
};
