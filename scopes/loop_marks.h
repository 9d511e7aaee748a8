#pragma once

#include "scopes/scope1.h"
#include "scopes/scope2.h"
#include "state/state.h"

class TDC;

// What the loop adds to the classic scopes while its view is on, one pixel wide on their grid:
// the closed loop's response beside the open loop's, and the open loop's crossovers marked
// with its margins written in a corner. Nothing while the view is off.
void PaintScope2ClosedLoop(TDC& dc, const TZentrixState& state, const TScope2Scale& scale);
void PaintScope1Margins(TDC& dc, const TZentrixState& state, const TScope1Scale& scale);
