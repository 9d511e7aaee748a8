#pragma once

#include "model/exact.h"
#include "model/phase.h"
#include "model/system.h"

#include <cstdint>
#include <vector>

// Fills the record's responses from sys on the classic grid, as CalcGetOutput fills them for
// a classic system: |H| at its FreqVector, the impulse (showStep 0) or step response at the
// times k kSampleTime, and the impulses at t = 0 in its quotient, the gain included.
void CalcExactOutput(TSystem& record, const TExactSystem& sys, int16_t showStep);

// The phase and the group delay of sys at kSamples frequencies omega (rad/s, ascending), as
// CalcPhase gives them for a classic system, the gain's sign included; Offset is unused.
TPhaseResponse CalcExactPhase(const TExactSystem& sys, const std::vector<double>& omega);
// The same at the record's grid frequencies.
TPhaseResponse CalcExactPhase(const TSystem& record, const TExactSystem& sys);
// The same at any w, on the branch of the phase at frequencies that begin at from.
TPhasePoint ExactPhaseAt(const TExactSystem& sys, double from, double w);
