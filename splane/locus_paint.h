#pragma once

#include "panes/locus_view.h"
#include "state/state.h"

#include <QImage>

class TDC;

// Where the classic pane draws s: the pixel nearest it, held within 16-bit coordinates.
TScreenOf SplaneScreen(const TSystem& record);

// While the root locus is shown: its branches, one pixel wide, and the closed loop's poles at
// K as filled squares, over the axes and under the current system's glyphs.
void PaintSplaneLocus(TDC& dc, const TZentrixState& state);
void PaintSplaneLocus(QImage& pane, const TZentrixState& state);
