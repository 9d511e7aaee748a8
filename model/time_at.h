#pragma once

#include "model/system.h"

// The response of a record's system to the impulse (showStep 0) or the step at any time
// t >= 0, in double from its roots, without the impulses at t = 0 that the grid's samples leave
// out too. Between the samples it is the exact value, not the drawn line.
double ResponseAt(const TSystem& sys, int16_t showStep, double t);
