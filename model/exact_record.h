#pragma once

#include "model/exact.h"
#include "model/phase.h"
#include "model/system.h"

#include <cstdint>

// Fills the record's responses from sys on the classic grid, as CalcGetOutput fills them for
// a classic system: |H| at its FreqVector, the impulse (showStep 0) or step response at the
// times k kSampleTime, and the impulses at t = 0 in its quotient, the gain included.
void CalcExactOutput(TSystem& record, const TExactSystem& sys, int16_t showStep);

// The phase and the group delay of sys at the record's grid frequencies, as CalcPhase gives
// them for a classic system, the gain's sign included; Offset is unused.
TPhaseResponse CalcExactPhase(const TSystem& record, const TExactSystem& sys);
// The same at any w of the grid's range, on the branch of the grid's phase.
TPhasePoint ExactPhaseAt(const TSystem& record, const TExactSystem& sys, double w);
