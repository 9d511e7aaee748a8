#pragma once

#include "model/system.h"
#include "platform/dc.h"
#include "state/state.h"

#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

// What the magnitude and the time pane have in common.

// Dotted lines across the pane at the rows and down it at the columns, in the current pen.
void PaintGrid(TDC& dc, const std::vector<int16_t>& rows, const std::vector<int16_t>& columns,
               int width, int height);

// A curve through a system's samples: one polyline, the same pixels as a move-to and a line-to
// for each further sample at a fraction of the calls. pointAt(i) gives sample i's pixel.
template <typename PointAt>
void PaintCurve(TDC& dc, PointAt pointAt)
{
    std::array<QPoint, kSamples> points;
    for (int i = 0; i < kSamples; ++i)
        points[i] = pointAt(i);
    dc.Polyline(points.data(), kSamples);
}

// Adds the bits of values to a picture's key: a layer holds what they draw exactly as long as
// every one of them stays.
void AddToKey(std::vector<int>& key, const float* values, int count);

// A scope pane: a child of the client area at its place, repainted in full from the state on
// a white background by Paint.
class TScopeWindow : public QWidget {
public:
    TScopeWindow(QWidget* parent, const TZentrixState& state, const QRect& place);

protected:
    const TZentrixState& State() const { return state_; }
    virtual void Paint(TDC& dc) const = 0;

private:
    void paintEvent(QPaintEvent* event) final;

    const TZentrixState& state_;
};
