#pragma once

#include "model/exact.h"
#include "model/system.h"

#include <cstdint>

// Fills the record's responses from sys on the classic grid, as CalcGetOutput fills them for
// a classic system: |H| at its FreqVector, the impulse (showStep 0) or step response at the
// times k kSampleTime, and the impulses at t = 0 in its quotient, the gain included.
void CalcExactOutput(TSystem& record, const TExactSystem& sys, int16_t showStep);
