#pragma once

#include "model/exact.h"

#include <QRectF>
#include <functional>

class QPainter;

// The open loop's crossovers marked on a plot over frequency, a short line up from the plot's
// bottom at each, and its margins written in the plot's top right corner. xOf maps ω in rad/s
// to x; a crossover beyond the plot is not marked. The frequencies are written in Hz with
// hertz.
void PaintMarginMarks(QPainter& painter, const QRectF& plot,
                      const std::function<double(double)>& xOf, const TExactSystem& open,
                      bool hertz);
