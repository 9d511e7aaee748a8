#pragma once

#include "state/state.h"

class TDC;

// The design regions over the classic s-plane, on its pixel grid: the pixels whose value
// violates a requirement tinted lightly, the ζ/ωn grid as thin grey lines where asked for, and a
// red ring about each judged pole in the plane that violates them. Nothing while none is set.
void PaintSplaneRegions(TDC& dc, const TZentrixState& state);
