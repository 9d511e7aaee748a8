#pragma once

#include "scopes/scope.h"
#include "state/state.h"

#include <QWidget>
#include <cstdint>
#include <vector>

class TDC;

// World-to-pixel mapping of the magnitude pane: the plots' frequency band on a logarithmic axis
// across the width; magnitude 0 to 4 (linear) or 0.01 to 10 (decibel) up the height.
struct TScope1Scale {
    int W;
    int H;
    float PixelsPerUnit;  // rows per unit of magnitude, negative: rows grow downwards
    float ZeroRow;        // row of magnitude 0 on the linear axis

    explicit TScope1Scale(int width = kScope1Rect.width(), int height = kScope1Rect.height());

    int16_t FtoP(float f) const;
    // The frequency at the left edge of a column: FtoP's inverse before its truncation.
    double PtoF(int column) const;
    // Height of m above the bottom edge on the decibel axis.
    int16_t FtoYdb(float m) const;
    // Row of m on the linear axis.
    int16_t YtoP(float m) const;
    // Row of m on the axis that scaleLinear selects.
    int16_t Row(float m, int16_t scaleLinear) const;
};

// Rows of the horizontal grid lines, in drawing order; on the decibel axis the decade
// boundaries come twice, once from each neighbouring decade.
std::vector<int16_t> Scope1GridRows(const TScope1Scale& scale, int16_t scaleLinear);
// Columns of the vertical grid lines, in drawing order, decade boundaries twice.
std::vector<int16_t> Scope1GridColumns(const TScope1Scale& scale);

// Draws the whole pane onto a white surface: grid, the current system's curve, then the curve
// of every shown slot. The grid is copied from a picture of it made once per size and scale.
void PaintScope1(TDC& dc, const TZentrixState& state, const TScope1Scale& scale = TScope1Scale());
// The two layers of the pane, drawn directly.
void PaintScope1Grid(TDC& dc, const TScope1Scale& scale, int16_t scaleLinear);
void PaintScope1Curves(TDC& dc, const TZentrixState& state, const TScope1Scale& scale);

class TScope1Window : public TScopeWindow {
public:
    TScope1Window(QWidget* parent, const TZentrixState& state);

    const TScope1Scale& Scale() const { return scale_; }

private:
    void Paint(TDC& dc) const override;

    const TScope1Scale scale_;
};
