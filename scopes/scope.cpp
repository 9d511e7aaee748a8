/*
 * Strokes grid lines, packs floats into an integer key, and repaints a pane by having the derived
 * class draw an image that is then shown on the widget.
 */
#include "scopes/scope.h"

#include "panes/paint.h"

#include <QPainter>
#include <cstring>

void PaintGrid(TDC& dc, const std::vector<int16_t>& rows, const std::vector<int16_t>& columns,
               int width, int height)
{
    for (int16_t row : rows) {
        dc.MoveTo(0, row);
        dc.LineTo(int16_t(width), row);
    }
    for (int16_t column : columns) {
        dc.MoveTo(column, 0);
        dc.LineTo(column, int16_t(height));
    }
}

void AddToKey(std::vector<int>& key, const float* values, int count)
{
    // Read before the resize, so that the new entries go behind what the key already holds.
    const size_t start = key.size();
    key.resize(start + size_t(count));
    static_assert(sizeof(int) == sizeof(float));
    // The bits are copied, not converted: a cast to int would make 0.25 and 0.75 the same entry.
    std::memcpy(key.data() + start, values, size_t(count) * sizeof(float));
}

TScopeWindow::TScopeWindow(QWidget* parent, const TZentrixState& state, const QRect& place)
    : QWidget(parent), state_(state)
{
    setGeometry(place);
}

void TScopeWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ShowPicture(painter, PaintImage(size(), [this](TDC& dc) { Paint(dc); }));
}
