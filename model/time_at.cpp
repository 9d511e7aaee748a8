#include "model/time_at.h"

#include "model/geometry.h"
#include "model/polynomial.h"
#include "model/step_response.h"

double ResponseAt(const TSystem& sys, int16_t showStep, double t)
{
    TPolynomial numerator = ExpandRoots(ZeroValues(sys));
    if (!showStep)
        numerator.push_back(0.0);  // the impulse response is the step response of s H(s)
    const TStepResponse response(numerator, ExpandRoots(PoleValues(sys)));
    return response.Value(response.Step(t) * response.Start());
}
