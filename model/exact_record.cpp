#include "model/exact_record.h"

#include "model/exact_engine.h"
#include "model/finite.h"

#include <algorithm>
#include <vector>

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
