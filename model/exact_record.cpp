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

TPhaseResponse CalcExactPhase(const TSystem& record, const TExactSystem& sys)
{
    TFrequencyResponse frequency;
    CalcFrequencyResponse(sys, std::vector<double>(record.FreqVector, record.FreqVector + kSamples),
                          frequency);
    TPhaseResponse result{};
    for (int i = 0; i < kSamples; ++i) {
        result.PhaseDeg[i] = frequency.phaseDeg[size_t(i)];
        result.GroupDelay[i] = frequency.groupDelay[size_t(i)];
        result.BreakBefore[i] =
            i > 0 && AxisRootIn(sys, record.FreqVector[i - 1], record.FreqVector[i]);
    }
    return result;
}

// The phase is continuous along the frequencies it is computed at: w among the grid's keeps it
// on the grid's branch.
TPhasePoint ExactPhaseAt(const TSystem& record, const TExactSystem& sys, double w)
{
    std::vector<double> omega(record.FreqVector, record.FreqVector + kSamples);
    const auto at = omega.insert(std::upper_bound(omega.begin(), omega.end(), w), w);
    const size_t index = size_t(at - omega.begin());
    TFrequencyResponse frequency;
    CalcFrequencyResponse(sys, omega, frequency);
    return {frequency.phaseDeg[index], frequency.groupDelay[index]};
}
