#pragma once

class TDC;

// One etched groove: outer ring white top-left, grey bottom-right; the ring two pixels
// inside the reverse.
void DrawFrame(TDC& dc, int x, int y, int w, int h);

// The four frames of the main window's client area, around the slot buttons and the panes.
void PaintFrames(TDC& dc);
