#pragma once

#include "panes/locus_view.h"
#include "state/state.h"

#include <QImage>

class TDC;

// Where s lies on the classic pane, held within 16-bit coordinates: the pixel nearest it is its
// whole part, and a pointer on a pixel is at the pixel's centre.
TScreenOf SplaneScreen(const TSystem& record);
QPointF SplanePointer(QPoint pixel);

// While the root locus is shown: its branches, one pixel wide, and the closed loop's poles at
// K as filled squares, over the axes and under the current system's glyphs.
void PaintSplaneLocus(TDC& dc, const TZentrixState& state);
void PaintSplaneLocus(QImage& pane, const TZentrixState& state);
