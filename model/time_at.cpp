/*
 * Evaluates a system's time response at one instant by passing CalcTimeResponse a single time.
 */
#include "model/time_at.h"

#include "model/exact.h"
#include "model/exact_engine.h"

double ResponseAt(const TSystem& sys, int16_t showStep, double t)
{
    TTimeResponse response;
    CalcTimeResponse(ExactOf(sys), showStep != 0, {t}, response);
    return response.value[0];
}
