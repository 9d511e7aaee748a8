/*
 * Feeds the exact engine from a record's frequencies and fixed sample times and copies its results
 * into arrays of kSamples entries. CalcExactOutput reads FreqVector, which must be filled first;
 * the phase functions leave the record unchanged, and the sampled one marks where a root on the jw
 * axis makes the phase jump.
 */
#include "model/exact_record.h"

#include "model/exact_engine.h"
#include "model/finite.h"

#include <algorithm>
#include <vector>

namespace {

// Whether a root of sys on the jw axis lies in (from, to].
bool AxisRootIn(const TExactSystem& sys, double from, double to)
{
    for (const std::vector<TComplex>* roots : {&sys.zeros, &sys.poles}) {
        for (const TComplex r : *roots) {
            // Open at from and closed at to, as the engine turns the phase from the root's own
            // frequency on: with samples at 1, 2 and 3 and a root at 2j, the break is before 2,
            // not before 3.
            if (r.real() == 0 && from < r.imag() && r.imag() <= to)
                return true;
        }
    }
    return false;
}

}  // namespace

void CalcExactOutput(TSystem& record, const TExactSystem& sys, int16_t showStep)
{
    std::vector<double> omega(record.FreqVector, record.FreqVector + kSamples);
    TFrequencyResponse frequency;
    CalcFrequencyResponse(sys, omega, frequency);
    for (int i = 0; i < kSamples; ++i)
        record.MagVector[i] = FiniteFloat(frequency.magnitude[size_t(i)]);

    std::vector<double> times(kSamples);
    for (int k = 0; k < kSamples; ++k)
        times[size_t(k)] = k * double(kSampleTime);
    TTimeResponse time;
    CalcTimeResponse(sys, showStep != 0, times, time);
    for (int k = 0; k < kSamples; ++k)
        record.OutputVector[k] = FiniteFloat(time.value[size_t(k)]);
    record.NumQuotient = int16_t(std::min<size_t>(time.impulses.size(), kMaxQuotient));
    for (int k = 0; k < record.NumQuotient; ++k)
        record.QuotientCoef[k] = FiniteFloat(time.impulses[size_t(k)]);
}

// omega needs at least kSamples entries, in ascending order.
TPhaseResponse CalcExactPhase(const TExactSystem& sys, const std::vector<double>& omega)
{
    TFrequencyResponse frequency;
    CalcFrequencyResponse(sys, omega, frequency);
    TPhaseResponse result{};
    for (int i = 0; i < kSamples; ++i) {
        result.Omega[i] = omega[size_t(i)];
        result.PhaseDeg[i] = frequency.phaseDeg[size_t(i)];
        result.GroupDelay[i] = frequency.groupDelay[size_t(i)];
        result.BreakBefore[i] = i > 0 && AxisRootIn(sys, omega[size_t(i - 1)], omega[size_t(i)]);
    }
    return result;
}

TPhaseResponse CalcExactPhase(const TSystem& record, const TExactSystem& sys)
{
    return CalcExactPhase(sys,
                          std::vector<double>(record.FreqVector, record.FreqVector + kSamples));
}

// The engine takes the phase at each frequency alone, but for the whole turns that bring the
// first one into (-180, 180]: beside the first, w is on the branch of all of them.
TPhasePoint ExactPhaseAt(const TExactSystem& sys, double from, double w)
{
    TFrequencyResponse frequency;
    // The engine wants ascending frequencies, so the two are sorted: from 10 and w 4 give {4, 10},
    // and the answer for w is entry 0.
    CalcFrequencyResponse(sys, {std::min(from, w), std::max(from, w)}, frequency);
    const size_t at = w < from ? 0 : 1;
    return {frequency.phaseDeg[at], frequency.groupDelay[at]};
}
